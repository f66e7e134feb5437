// The copy of a file that one save in place on Windows makes before the first byte changes.
#pragma once

#include "kept_copy_places.h"
#include "win32_file.h"

#include <cstdint>
#include <string>

namespace orvo {

// Made under a temporary name in KeptCopyFolder() and given its own only once it is whole and flushed, so
// that a copy found is always whole; removed once the new bytes are whole on disk or the old ones are
// back; kept where neither is so.
class KeptCopy {
public:
    KeptCopy() = default;
    KeptCopy(const KeptCopy&) = delete;
    KeptCopy& operator=(const KeptCopy&) = delete;

    // Copies the open file into the state folder, under the one name of its copy.
    int Make(HANDLE file);
    // Writes the old bytes back into file, cuts it to its old size and flushes it.
    int PutBack(HANDLE file) const;
    void Remove();
    const std::string& path() const { return path_; }

private:
    std::uint64_t size_ = 0;
    std::wstring wide_;  // the copy's name once it is whole
    std::string path_;
};

}  // namespace orvo
