// The errno values a file operation fails with, grouped by what the user can do about them.
#include "file_error.h"

#include <cerrno>

namespace orvo {

FileError FileErrorOf(int errorNumber)
{
    switch (errorNumber) {
    case 0:
        return FileError::None;
    case ENOENT:
    case ENOTDIR:
        return FileError::NotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        return FileError::AccessDenied;
    case ENOSPC:
#ifdef EDQUOT  // no quotas in the Windows C runtime
    case EDQUOT:
#endif
    case EFBIG:
        return FileError::DiskFull;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
    case EISDIR:
    case ELOOP:
        return FileError::BadName;
    default:
        return FileError::Other;
    }
}

FileResult FileResultOf(int errorNumber)
{
    return FileResultOf(FileErrorOf(errorNumber), errorNumber);
}

FileResult FileResultOf(FileError error, int errorNumber)
{
    FileResult result;
    result.error = error;
    result.errorNumber = errorNumber;
    return result;
}

}  // namespace orvo
