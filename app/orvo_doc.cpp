// The document's open and save steps around the dump loader and the safe writer.
#include "orvo_doc.h"

#include "dump_file.h"
#include "file_error_message.h"
#include "local_path.h"
#include "message_box.h"

#include <algorithm>
#include <array>
#include <string>

namespace orvo {

namespace {

using RecordBytes = std::array<Byte, kProgramSize>;

RecordBytes CopyOf(std::span<const Byte, kProgramSize> record)
{
    RecordBytes bytes{};
    std::copy(record.begin(), record.end(), bytes.begin());
    return bytes;
}

}  // namespace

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
    if (!CDocument::OnSaveDocument(path)) return false;
    // The file on disk is replaced only once the new one is complete, so a failure leaves it as it was,
    // or names the copy of its old contents where it could not.
    FileResult result = SaveDump(LocalPath(path), m_image, m_nLeading);
    if (LockedByAnother(result) && AfxMessageBox(LockedByAnotherQuestion(path), MB_YESNO) == IDYES)
        result = SaveDump(LocalPath(path), m_image, m_nLeading, SaveLock::Ignore);
    if (result.ok()) return true;
    AfxMessageBox(SaveFailureMessage(path, result), MB_OK);
    return false;
}

std::span<const Byte, kProgramBlockSize> COrvoDoc::Programs() const
{
    return std::span<const Byte, kImageSize>(m_image.bytes).subspan<kProgramBlockOffset, kProgramBlockSize>();
}

COrvoDoc::ProgramsState COrvoDoc::GetProgramsState() const
{
    ProgramsState state{{}, IsModified()};
    const std::span<const Byte, kProgramBlockSize> programs = Programs();
    std::copy(programs.begin(), programs.end(), state.programs.begin());
    return state;
}

void COrvoDoc::RestoreProgramsState(const ProgramsState& state)
{
    const std::span<Byte, kProgramBlockSize> programs =
        std::span<Byte, kImageSize>(m_image.bytes).subspan<kProgramBlockOffset, kProgramBlockSize>();
    std::copy(state.programs.begin(), state.programs.end(), programs.begin());
    SetModifiedFlag(state.modified);
}

// A chain without a layout writes nothing (PackProgram's rule).
void COrvoDoc::StoreProgram(const WorkProgram& work, int n)
{
    const std::span<Byte, kProgramSize> slot = ProgramRecordAt(m_image, n);
    const RecordBytes before = CopyOf(slot);
    PackProgram(work, slot);
    MarkIfChanged(before, slot);
}

void COrvoDoc::PasteRecord(int n, std::span<const Byte, kProgramSize> record)
{
    const std::span<Byte, kProgramSize> slot = ProgramRecordAt(m_image, n);
    const RecordBytes before = CopyOf(slot);
    std::copy(record.begin(), record.end(), slot.begin());
    MarkIfChanged(before, slot);
}

// The dump is modified only where a record's bytes really changed: storing a program as it stands loses
// nothing on leaving.
void COrvoDoc::MarkIfChanged(std::span<const Byte, kProgramSize> before,
                             std::span<const Byte, kProgramSize> after)
{
    if (!std::equal(before.begin(), before.end(), after.begin())) SetModifiedFlag();
}

}  // namespace orvo
