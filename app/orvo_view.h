// The program view: shows the current program of the dump and runs its edit cycle and the program dialogs.
#pragma once

#include "dump_image.h"
#include "edit_step.h"
#include "form_view.h"
#include "orvo_doc.h"
#include "page_layout.h"
#include "program_layout.h"

#include <QFont>
#include <QString>

#include <memory>
#include <optional>
#include <span>

namespace orvo {

class CNumberStepDlg;
struct EffectType;

class COrvoView : public CFormView {
public:
    COrvoView();

    // Display.
    void ShowProgramNumber();  // "%03d" into the number static, and the scroll bar's thumb to the number
    void ShowProgram();        // chain, name and blocks of the working copy; nothing while no dump is loaded
    bool IsLoaded() const;

    // Program steps with wrap-around; a changed program is offered for storing first.
    void NextProgram();
    void PrevProgram();

    COrvoDoc* GetDocument();
    const COrvoDoc* GetDocument() const;

    // The history's steps read and put back the view through these; a restored state is shown whole.
    ViewState CurrentState() const;
    void RestoreState(const ViewState& state);

    int m_nProgram = kFirstProgram;  // the current program, 1 to 100
    bool m_bModified = false;        // the working copy holds changes not yet stored
    QFont m_fontBold;                // the program number's font
    WorkProgram m_work = WorkProgram::Initial();
    int m_nPrintFrom = kFirstProgram;  // the last print range asked for
    int m_nPrintTo = kFirstProgram;
    PageTable m_pages = MakePageTable(kFirstProgram, kFirstProgram);

protected:
    void OnInitialUpdate() override;
    // Before the dump is left: the question about a changed program, as when stepping.
    bool SaveModified() override;
    // The document's question was cancelled: the program, its mark and any store are put back.
    void OnSaveModifiedCancelled() override;
    // Undo and Redo.
    bool OnCommand(int id) override;

    // Print hooks.
    bool OnPreparePrinting(CPrintInfo& info) override;
    void OnPrint(QPainter& painter, CPrintInfo& info) override;

private:
    void BindHandlers();

    // Control handlers.
    void OnBlockCheck(int id, Notify code);
    void OnBlockNext(int id, Notify code);
    void OnBlockPrev(int id, Notify code);
    void OnVScroll(int id, Notify code);
    void OnMemoryDump();
    void OnSaveEffect();
    void OnEditParameters();
    void OnVolume();
    void OnThreshold();
    void OnCut();
    void OnPaste();
    void PasteOver(int n, std::span<const Byte, kProgramSize> record);

    // The edit cycle.
    void LoadProgram(int n);
    void StepProgram(int delta);
    void EndArrowPress(int id);
    bool ConfirmLeaveProgram();
    bool StoreProgram();
    void EditProgramByte(CNumberStepDlg& dialog, Byte (WorkProgram::*get)() const,
                         void (WorkProgram::*set)(Byte), const char* stepText);
    void StepVariant(std::size_t block, int delta);
    void AskPrintRange();

    // The history: every edit becomes one step from the present state to `after`, which the step then makes.
    void Commit(const QString& text, const ViewState& after, std::unique_ptr<RecordChange> record = nullptr);
    ViewState Edited(const WorkProgram& work) const;  // the present state with work, and the mark set
    void UpdateEditItems();                           // Undo and Redo name their steps, or are greyed

    // Display parts.
    QString ChainText() const;
    QString NameText() const;
    void ShowBlock(std::size_t block, const EffectType& type);
    void ShowBlankBlocks();
    void CheckBlockBoxes();
    void ShowBlockLabel(std::size_t block, const QString& label);

    // Names for a listener: the fixed ones once, the block check boxes whenever a label changes.
    void NameControls();

    int Chain() const { return m_work.Chain(); }
    const DumpImage& Image() const;

    // The view and the history's point as they were before the question on leaving the dump.
    struct LeaveState {
        ViewState view;
        int historyIndex;
    };
    std::optional<LeaveState> m_beforeLeave;
};

}  // namespace orvo
