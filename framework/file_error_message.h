// The text the user is shown for a failed open or save.
#pragma once

#include "file_error.h"

#include <QString>

#include <string>

namespace orvo {

// The text shown for a failure; `path` stands in for the file name as given.
QString FileErrorMessage(const QString& path, FileError error, bool saving);

// The text shown for a failed save: the one above, or, where the file was left damaged, where its old
// contents are kept.
QString SaveFailureMessage(const QString& path, const FileResult& result);

// The note shown beside a load of a file that an unfinished save left a copy of.
QString KeptCopyNote(const QString& path, const std::string& copy);

}  // namespace orvo
