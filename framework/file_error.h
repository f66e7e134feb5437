// The framework's file error messages, and the kind of failure an errno value stands for.
#pragma once

#include <QString>

namespace orvo {

enum class FileErrorKind {
    NotFound,      // the file or its path does not exist
    AccessDenied,  // no permission, read-only
    DiskFull,      // no space, or the file size limit reached
    CannotCreate,  // no file can stand under that name: too long, not allowed, a folder's, endless links
    NotAFile,      // a device, pipe or socket, which no document is read from
    Other,         // any other failure
};

FileErrorKind FileErrorKindFromErrno(int errorNumber);

// The text shown for a failure; `path` stands in for the file name as given.
QString FileErrorMessage(const QString& path, FileErrorKind kind, bool saving);

}  // namespace orvo
