// The text the user is shown for a failed open or save.
#pragma once

#include "file_error.h"

#include <QString>

namespace orvo {

// The text shown for a failure; `path` stands in for the file name as given.
QString FileErrorMessage(const QString& path, FileError error, bool saving);

}  // namespace orvo
