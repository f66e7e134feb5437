// Where a save in place keeps the copy of the old file until the new bytes are whole on disk, and the
// finding of a copy that a save cut short left there.
#pragma once

#include <optional>
#include <string>

namespace orvo {

// The user's state folder of this program: $XDG_STATE_HOME/orvo, or $HOME/.local/state/orvo when that is
// unset or relative; on Windows %LOCALAPPDATA%\orvo. "" when none is set. It is the first place a copy is
// kept in; on POSIX, where it cannot be had, the user's private folder /var/tmp/orvo-UID is the second.
std::string KeptCopyFolder();

// A copy found, and the time of the last write of the version of the file it holds ("2024-06-12
// 10:04:31", local time).
struct KeptCopyFound {
    std::string path;
    std::string versionTime;
};

// The copy that an unfinished or failed save left of the file at path, found by the file's identity
// (device and inode; on Windows volume serial number and file index) in one look in each place; none
// when there is none. Only a regular file of the user's own in a folder of the user's own counts, and
// not the copy of a save that is still running (it holds a lock on its copy).
[[nodiscard]] std::optional<KeptCopyFound> KeptCopyOf(const std::string& path);

}  // namespace orvo
