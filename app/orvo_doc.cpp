// The document's open and save steps around the dump loader and the safe writer.
#include "orvo_doc.h"

#include "dialog_template.h"
#include "dump_file.h"
#include "edit_step.h"
#include "file_error_message.h"
#include "local_path.h"
#include "message_box.h"

#include <algorithm>
#include <string>
#include <utility>

namespace orvo {

namespace {

constexpr const char* kRecoveryFailure =
    "The unsaved changes cannot be kept for recovery after a crash in\n%1\n\n%2";

}  // namespace

COrvoDoc::COrvoDoc()
{
    const auto follow = [this]() { FollowHistory(); };
    QObject::connect(&m_history, &QUndoStack::indexChanged, &m_history, follow);
    QObject::connect(&m_history, &QUndoStack::cleanChanged, &m_history, follow);
}

// The history empties itself on destruction; the document it would report to is going already. The
// document goes only once the user has saved or given up the unsaved work, so its recovery file goes too.
COrvoDoc::~COrvoDoc()
{
    QObject::disconnect(&m_history, nullptr, nullptr, nullptr);
    if (m_recovery) m_recovery->Remove();
}

// Every step of the history passes here, after it has changed the dump and the view.
void COrvoDoc::FollowHistory()
{
    SetModifiedFlag(DumpChangedSinceSaved());
    KeepUnsavedWork();
}

void COrvoDoc::KeepUnsavedWork()
{
    const std::optional<ViewState> view = PresentView();
    if (!view) {
        if (m_recovery) m_recovery->Remove();
        return;
    }
    if (!m_recovery) m_recovery = std::make_unique<RecoveryFile>();
    const FileResult written = m_recovery->Write(EncodeRecovery(UnsavedState(*view)));
    if (written.ok() || std::exchange(m_bRecoveryFailureShown, true)) return;
    const QString path = FromLocalPath(m_recovery->path());
    AfxMessageBox(QString::fromLatin1(kRecoveryFailure).arg(path, SaveFailureMessage(path, written)), MB_OK);
}

std::optional<ViewState> COrvoDoc::PresentView() const
{
    if (m_history.isClean()) return std::nullopt;
    const auto step = [this](int i) { return dynamic_cast<const CEditStep*>(m_history.command(i)); };
    const int now = m_history.index();
    if (now > 0 && step(now - 1) != nullptr) return step(now - 1)->After();
    if (now == 0 && m_history.count() > 0 && step(0) != nullptr) return step(0)->Before();
    return m_restoredView;
}

RecoveryState COrvoDoc::UnsavedState(const ViewState& view) const
{
    RecoveryState state;
    state.image = m_image;
    state.leading = m_nLeading;
    state.loaded = m_bLoaded;
    state.work = view.work.bytes;
    state.program = view.program;
    state.modified = view.modified;
    state.path = LocalPath(GetPathName());
    state.source = PathStamp();
    return state;
}

// The restored dump counts as changed until it is saved: the history has no saved point.
void COrvoDoc::RestoreUnsaved(const RecoveryState& state, std::unique_ptr<RecoveryFile> file)
{
    if (m_recovery) m_recovery->Remove();
    m_recovery = std::move(file);
    m_image = state.image;
    m_nLeading = state.leading;
    m_bLoaded = state.loaded;
    if (!state.path.empty()) RestorePathName(FromLocalPath(state.path), state.source);
    m_restoredView = ViewState{state.program, WorkProgram{state.work}, state.modified};
    m_history.clear();
    m_history.resetClean();
}

// The base's open step has reported a file that cannot be opened, and refused any but a regular file, so
// the loader's one rejection is the file it cannot take, and its reading never waits. Should the file have
// changed in between, that one message stands for it too. Image and leading count change only when the
// file is accepted.
bool COrvoDoc::OnOpenDocument(const QString& path)
{
    if (!CDocument::OnOpenDocument(path)) return false;
    const LoadResult result = LoadDump(LocalPath(path));
    if (result.status != LoadStatus::Ok) AfxMessageBox(QString::fromLatin1(kWrongSizeMessage), MB_OK);
    if (const std::optional<KeptCopyFound> copy = KeptDumpOf(LocalPath(path)))
        AfxMessageBox(KeptCopyNote(path, *copy), MB_OK);
    if (result.status != LoadStatus::Ok) return false;
    m_image = result.dump->image;
    m_nLeading = result.dump->leading;
    m_bLoaded = true;
    return true;
}

bool COrvoDoc::OnSaveDocument(const QString& path)
{
    // The file on disk is replaced only once the new one is complete, so a failure leaves it as it was,
    // or names the copy of its old contents where it could not. The lock is tried only briefly: the
    // interface thread must not freeze while another program holds it.
    FileResult result =
        SaveDump(LocalPath(path), m_image, m_nLeading, SaveLock::Take, kInteractiveSaveLockWait);
    if (LockedByAnother(result) && AfxMessageBox(LockedByAnotherQuestion(path), MB_YESNO) == IDYES)
        result = SaveDump(LocalPath(path), m_image, m_nLeading, SaveLock::Ignore);
    if (result.ok()) {
        m_history.setClean();
        return true;
    }
    AfxMessageBox(SaveFailureMessage(path, result), MB_OK);
    return false;
}

std::span<const Byte, kProgramBlockSize> COrvoDoc::Programs() const
{
    return m_image.ProgramBlock();
}

ProgramRecord COrvoDoc::Record(int n) const
{
    const std::span<const Byte, kProgramSize> slot = ProgramRecordAt(m_image, n);
    ProgramRecord record{};
    std::copy(slot.begin(), slot.end(), record.begin());
    return record;
}

void COrvoDoc::WriteRecord(int n, std::span<const Byte, kProgramSize> record)
{
    std::copy(record.begin(), record.end(), ProgramRecordAt(m_image, n).begin());
}

// Modified when a step between the saved point and now, on either side, changed a record; also when the
// saved point itself is gone (undone past, then replaced by a new step). A step that changed no record, or
// a store of a program as it stands, loses nothing on leaving.
bool COrvoDoc::DumpChangedSinceSaved() const
{
    const int saved = m_history.cleanIndex();
    if (saved < 0) return true;
    const int now = m_history.index();
    for (int i = std::min(saved, now); i < std::max(saved, now); ++i) {
        const auto* step = dynamic_cast<const CEditStep*>(m_history.command(i));
        if (step == nullptr || step->ChangesDump()) return true;
    }
    return false;
}

}  // namespace orvo
