// The copy of a file that a save in place keeps in the user's state folder until the new bytes are whole
// on disk, and the finding of copies that saves cut short left there.
#pragma once

#include "new_file.h"

#include <string>
#include <sys/stat.h>

namespace orvo {

// The user's state folder of this program: $XDG_STATE_HOME/orvo, or $HOME/.local/state/orvo when that is
// unset or relative; "" when neither is set, and then no save in place can be made.
std::string KeptCopyFolder();

// A copy an unfinished or failed save left of the file at path, found by the file's device and inode; ""
// when there is none. Its name is the file's name, its device and inode, random letters, ".orvo-copy".
[[nodiscard]] std::string KeptCopyOf(const std::string& path);

// The copy of one save in place. Made before the first byte changes as a new file that gets its name only
// once it is whole and flushed, so that a copy found is always whole; removed once the new bytes are
// whole on disk or the old ones are back; kept where neither is so.
class KeptCopy {
public:
    KeptCopy() = default;
    KeptCopy(const KeptCopy&) = delete;
    KeptCopy& operator=(const KeptCopy&) = delete;

    // Copies the open file fd, named name, whose state is old, into the state folder. A copy that got its
    // name before a failure is to be removed.
    int Make(int fd, const std::string& name, const struct stat& old);
    // Writes the old bytes back into fd, cuts it to its old size and flushes it.
    int PutBack(int fd) const;
    void Remove();
    const std::string& path() const { return path_; }

private:
    NewFile file_;
    off_t size_ = 0;
    std::string path_;
};

}  // namespace orvo
