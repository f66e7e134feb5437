// Where a save in place keeps the copy of the old file until the new bytes are whole on disk, and the
// finding of copies that saves cut short left there.
#pragma once

#include <string>

namespace orvo {

// The user's state folder of this program: $XDG_STATE_HOME/orvo, or $HOME/.local/state/orvo when that is
// unset or relative; on Windows %LOCALAPPDATA%\orvo. "" when none is set, and then no save in place can be
// made.
std::string KeptCopyFolder();

// A copy an unfinished or failed save left of the file at path, found by the file's identity (device and
// inode; on Windows volume serial number and file index); "" when there is none. Its name is the file's
// name, its identity, random letters, ".orvo-copy".
[[nodiscard]] std::string KeptCopyOf(const std::string& path);

}  // namespace orvo
