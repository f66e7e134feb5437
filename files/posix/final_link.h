// Following the links a path ends in before a save, by the rule the kernel applies in shared folders.
#pragma once

#include "file_error.h"
#include "safe_file.h"

#include <cstdint>
#include <span>
#include <string>

namespace orvo {

// Where a save writes: the path its final links lead to.
struct FinalPath {
    FileResult result;
    std::string path;        // no link, or a missing name that a dangling link leads to
    bool ownStream = false;  // a link of /proc naming one of this process's pipes, terminals or devices
};

// Follows the final links of path. In a sticky, world-writable folder a link is followed only when its
// owner is the user who saves or the folder's owner; any other is refused with PlantedLink, so that a
// link that another user placed in a shared folder never leads a save to a file of the saver's. A link
// of /proc that names no file of a file system (a pipe, say) stops the walk with ownStream.
[[nodiscard]] FinalPath FollowFinalLinks(const std::string& path);

// WriteFileSafely onto the path FollowFinalLinks gave, for a caller that has followed them already.
FileResult WriteFinalPath(const FinalPath& final, std::span<const std::uint8_t> bytes,
                          Destination destination, Durability durability);

}  // namespace orvo
