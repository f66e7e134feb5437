// The document's open and save steps around the dump loader and the safe writer.
#include "orvo_doc.h"

#include "dump_file.h"
#include "message_box.h"

#include <QFile>

#include <algorithm>
#include <string>

namespace orvo {

namespace {

std::string LocalPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

FileErrorKind KindOf(FileError error)
{
    switch (error) {
    case FileError::NotFound:
        return FileErrorKind::NotFound;
    case FileError::AccessDenied:
        return FileErrorKind::AccessDenied;
    case FileError::DiskFull:
        return FileErrorKind::DiskFull;
    case FileError::None:
    case FileError::Other:
        break;
    }
    return FileErrorKind::Other;
}

}  // namespace

bool COrvoDoc::OnOpenDocument(const QString& path)
{
    if (!CDocument::OnOpenDocument(path)) return false;
    // Image and leading count change only when the file is accepted.
    const LoadResult result = LoadDump(LocalPath(path));
    switch (result.status) {
    case LoadStatus::Ok:
        m_image = result.dump->image;
        m_nLeading = result.dump->leading;
        m_bLoaded = true;
        return true;
    case LoadStatus::WrongSize:
        AfxMessageBox(QString::fromLatin1(kWrongSizeMessage), MB_OK);
        return false;
    case LoadStatus::CannotOpen:
        break;
    }
    ReportFileError(path, KindOf(result.file.error), false);
    return false;
}

bool COrvoDoc::OnSaveDocument(const QString& path)
{
    if (!CDocument::OnSaveDocument(path)) return false;
    // The file on disk is replaced only once the new one is complete, so a failure leaves it as it was.
    const FileResult result = SaveDump(LocalPath(path), m_image, m_nLeading);
    if (result.ok()) return true;
    ReportFileError(path, FileErrorKindFromErrno(result.errorNumber), true);
    return false;
}

std::span<const Byte, kProgramBlockSize> COrvoDoc::Programs() const
{
    return std::span<const Byte, kImageSize>(m_image.bytes).subspan<kProgramBlockOffset, kProgramBlockSize>();
}

// A chain without a layout writes nothing (PackProgram's rule).
void COrvoDoc::StoreProgram(const WorkProgram& work, int n)
{
    PackProgram(work, ProgramRecordAt(m_image, n));
}

void COrvoDoc::PasteRecord(int n, std::span<const Byte, kProgramSize> record)
{
    const std::span<Byte, kProgramSize> slot = ProgramRecordAt(m_image, n);
    std::copy(record.begin(), record.end(), slot.begin());
}

}  // namespace orvo
