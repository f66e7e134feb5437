// What a file carries beside its bytes, given to the new file that replaces it: owner, group and
// extended attributes, ACLs among them.
#pragma once

#include <string>
#include <sys/stat.h>

namespace orvo {

// Gives the open new file fd the owner and group in old and exactly the extended attributes of the file
// at oldPath; false where the user may not, or where one of them cannot be read or set.
bool TakeOverAttributes(int fd, const std::string& oldPath, const struct stat& old);

}  // namespace orvo
