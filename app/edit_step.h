// One step of the undo history: what one edit changed of the view and of the dump, so that Undo puts it back.
#pragma once

#include "dump_image.h"
#include "program_layout.h"

#include <QString>
#include <QUndoCommand>

#include <cstddef>
#include <memory>
#include <span>

namespace orvo {

class COrvoView;

// What a step changes of the view: the program shown, its working copy and the modified mark.
struct ViewState {
    int program;
    WorkProgram work;
    bool modified;
};

bool SameViewState(const ViewState& a, const ViewState& b);

// One program record of the dump as it was before a step and as the step left it.
struct RecordChange {
    int program;
    ProgramRecord before;
    ProgramRecord after;
};

// None when the record stays as it was: the step then leaves the dump alone.
std::unique_ptr<RecordChange> ChangeOfRecord(int program, std::span<const Byte, kProgramSize> before,
                                             std::span<const Byte, kProgramSize> after);

// The names of the steps, as Undo and Redo show them.
inline constexpr const char* kVolumeStep = "Change Volume";
inline constexpr const char* kThresholdStep = "Change Threshold";
inline constexpr const char* kEditParametersStep = "Edit Parameters";
QString SwitchBlockStepText(std::size_t block, bool on);  // "Switch Block A On"
QString VariantStepText(std::size_t block, int delta);    // "Next Variant of Block A", "Previous ..."
QString StoreStepText(int program);                       // "Store Program 7"
QString PasteStepText(int program);                       // "Paste into Program 12"

// Holds only what the step changed: the view's state on both sides and at most one record, never the dump.
class CEditStep : public QUndoCommand {
public:
    CEditStep(const QString& text, COrvoView& view, const ViewState& before, const ViewState& after,
              std::unique_ptr<RecordChange> record);

    void undo() override;
    void redo() override;

    bool ChangesDump() const { return m_record != nullptr; }
    const ViewState& Before() const { return m_before; }
    const ViewState& After() const { return m_after; }

private:
    COrvoView& m_view;
    ViewState m_before;
    ViewState m_after;
    std::unique_ptr<RecordChange> m_record;
};

}  // namespace orvo
