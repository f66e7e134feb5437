// The document's open and save steps around the dump loader and the safe writer.
#include "orvo_doc.h"

#include "dump_file.h"
#include "edit_step.h"
#include "file_error_message.h"
#include "local_path.h"
#include "message_box.h"

#include <algorithm>
#include <string>

namespace orvo {

COrvoDoc::COrvoDoc()
{
    const auto follow = [this]() { SetModifiedFlag(DumpChangedSinceSaved()); };
    QObject::connect(&m_history, &QUndoStack::indexChanged, &m_history, follow);
    QObject::connect(&m_history, &QUndoStack::cleanChanged, &m_history, follow);
}

// The history empties itself on destruction; the document it would report to is going already.
COrvoDoc::~COrvoDoc()
{
    QObject::disconnect(&m_history, nullptr, nullptr, nullptr);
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
    // or names the copy of its old contents where it could not.
    FileResult result = SaveDump(LocalPath(path), m_image, m_nLeading);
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
    return std::span<const Byte, kImageSize>(m_image.bytes).subspan<kProgramBlockOffset, kProgramBlockSize>();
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
