// The document: the one bulk dump of the run, loaded from and saved to its .syx file.
#pragma once

#include "document.h"
#include "dump_image.h"
#include "edit_step.h"
#include "program_layout.h"
#include "recovery_file.h"
#include "recovery_state.h"

#include <QString>
#include <QUndoStack>

#include <memory>
#include <optional>
#include <span>

namespace orvo {

// New is the base's step, which touches neither the image nor the flags: a loaded dump stays loaded.
// Unsaved work is kept in a recovery file after every step of the history, for as long as the dump or the
// view differs from the saved point; the file goes when they are as saved again, and with the document.
class COrvoDoc : public CDocument {
public:
    COrvoDoc();
    ~COrvoDoc() override;

    bool OnOpenDocument(const QString& path) override;
    bool OnSaveDocument(const QString& path) override;

    bool IsLoaded() const { return m_bLoaded; }
    // Read only: the view, printing, the hex listing and the transfer lists look at the dump through these.
    const DumpImage& Image() const { return m_image; }
    std::span<const Byte, kProgramBlockSize> Programs() const;

    // The undo history of the dump and the view. Every change to the dump is one of its steps, and the
    // document counts as modified exactly while the dump differs from the point marked saved: the last open,
    // New or successful save.
    QUndoStack& History() { return m_history; }
    const QUndoStack& History() const { return m_history; }

    ProgramRecord Record(int n) const;
    // What the history's steps write; saving renews the checksums.
    void WriteRecord(int n, std::span<const Byte, kProgramSize> record);

    // Brings back the dump and the view that a recovery file held, unsaved, with their file's path, and takes
    // the recovery file over as this document's own. The view shows the state when it next asks for it.
    void RestoreUnsaved(const RecoveryState& state, std::unique_ptr<RecoveryFile> file);
    // The view as the present step of the history left it; none while the history has nothing unsaved.
    std::optional<ViewState> PresentView() const;

private:
    bool DumpChangedSinceSaved() const;
    void FollowHistory();
    void KeepUnsavedWork();
    RecoveryState UnsavedState(const ViewState& view) const;

    QUndoStack m_history;
    DumpImage m_image;
    int m_nLeading = 0;      // bytes that stood in front of the dump in its file
    bool m_bLoaded = false;  // true once a file has been loaded; never false again
    std::unique_ptr<RecoveryFile> m_recovery;
    std::optional<ViewState> m_restoredView;  // the view of a restored state, until the history moves on
    bool m_bRecoveryFailureShown = false;     // a failed recovery write is reported once a run
};

}  // namespace orvo
