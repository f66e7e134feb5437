// The framework's file error messages, and the kind of failure an errno value stands for.
#pragma once

#include <QString>

namespace orvo {

enum class FileErrorKind {
    NotFound,      // the file or its path does not exist
    AccessDenied,  // no permission, read-only
    DiskFull,      // no space, or the file size limit reached
    CannotCreate,  // a file to save cannot be created under that name
    Other,         // any other failure
};

// `creating` tells a failure to create a file for saving from one while writing it.
FileErrorKind FileErrorKindFromErrno(int errorNumber, bool creating);

// The text shown for a failure; `path` stands in for the file name as given.
QString FileErrorMessage(const QString& path, FileErrorKind kind, bool saving);

}  // namespace orvo
