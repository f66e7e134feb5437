// The copy of a file that one save in place on POSIX makes before the first byte changes.
#pragma once

#include "new_file.h"

#include <string>
#include <sys/stat.h>

namespace orvo {

// Made as a new file in KeptCopyFolder() that gets its name only once it is whole and flushed, so that a
// copy found is always whole; removed once the new bytes are whole on disk or the old ones are back; kept
// where neither is so.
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
