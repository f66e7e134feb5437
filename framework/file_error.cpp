// The framework's file error messages and the failure kinds of errno values.
#include "file_error.h"

#include <cerrno>

namespace orvo {

// Works only from the number passed in and never reads errno itself, so a caller has to save errno
// before another library call overwrites it. No case yields NotAFile: that kind comes from looking
// at what the path is, not from an errno.
FileErrorKind FileErrorKindFromErrno(int errorNumber)
{
    switch (errorNumber) {
    case ENOENT:
    case ENOTDIR:
        return FileErrorKind::NotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        return FileErrorKind::AccessDenied;
    case ENOSPC:
    case EFBIG:
    // A used-up quota counts as a full disk, even where the drive itself still has room.
    case EDQUOT:
        return FileErrorKind::DiskFull;
    // The name or the path is at fault: no file can be created, or opened, under it.
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
    case EISDIR:
    case ELOOP:
        return FileErrorKind::CannotCreate;
    // Zero lands here too, as there is no kind for success.
    default:
        return FileErrorKind::Other;
    }
}

// The saving flag changes the wording for AccessDenied, CannotCreate and Other; the remaining
// kinds read the same for an open and a save.
QString FileErrorMessage(const QString& path, FileErrorKind kind, bool saving)
{
    switch (kind) {
    case FileErrorKind::NotFound:
        return QStringLiteral(
                   "%1\nCannot find this file.\nPlease verify that the correct path and file name are given.")
            .arg(path);
    case FileErrorKind::AccessDenied:
        return saving ? QStringLiteral("Unable to write to %1, it is read-only or opened by someone else.")
                            .arg(path)
                      : QStringLiteral("Unable to read from %1, it is opened by someone else.").arg(path);
    case FileErrorKind::DiskFull:
        return QStringLiteral("Destination disk drive is full.");
    case FileErrorKind::CannotCreate:
        return saving ? QStringLiteral("Invalid filename.") : QStringLiteral("Failed to open document.");
    case FileErrorKind::NotAFile:
        return QStringLiteral("Unable to open %1, it is a device, a pipe or a socket, not a file.").arg(path);
    case FileErrorKind::Other:
        break;
    }
    return saving ? QStringLiteral("Failed to save document.") : QStringLiteral("Failed to open document.");
}

}  // namespace orvo
