// The user's state folder made ready for files only the user may read, and such files made and removed.
#pragma once

#include <string>

namespace orvo {

// Makes the state folder (KeptCopyFolder()) where it is missing and checks it as the place of kept copies
// is checked: on POSIX it must be the user's own, reached through no other user's link, and is narrowed to
// the user where it was wider. 0, or the errno value of the refusal (EPERM for another user's folder or
// link, ENOENT where no state folder is set).
int PrepareStateFolder();

// Creates an empty file at path that only the user may read and write, without following a link; EEXIST
// when something stands there.
int CreatePrivateFile(const std::string& path);

// Removes the file at path; 0 also when it is gone already.
int RemoveFile(const std::string& path);

}  // namespace orvo
