// Whether two names stand for one file: the same device and inode, so that links and other spellings of
// a path count as the file they name.
#pragma once

#include <string>

namespace orvo {

// True when both names exist and stand for one file.
bool IsSameFile(const std::string& a, const std::string& b);

}  // namespace orvo
