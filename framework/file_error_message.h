// The text the user is shown for a failed open or save.
#pragma once

#include "file_error.h"
#include "kept_copy.h"

#include <QString>

#include <string>

namespace orvo {

// The text shown for a failure; `path` stands in for the file name as given.
QString FileErrorMessage(const QString& path, FileError error, bool saving);

// The text shown for a failed save: the one above; where no place would take the copy a save in place
// needs, each place and why; where the file was left damaged, where its old contents are kept.
QString SaveFailureMessage(const QString& path, const FileResult& result);

// The note shown beside a load of a file that an unfinished save left a copy of: where, and of which
// version of the file.
QString KeptCopyNote(const QString& path, const KeptCopyFound& copy);

// The question before a save without the file's lock, which another program holds.
QString LockedByAnotherQuestion(const QString& path);

}  // namespace orvo
