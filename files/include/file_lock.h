// An advisory lock on a file for the length of a read-modify-write, so that two tools that update one
// file at once take turns instead of losing one of the updates.
#pragma once

#include "file_error.h"

#include <chrono>
#include <cstdint>
#include <span>
#include <string>

namespace orvo {

// Only the file's writers can hold it (it needs a descriptor open for writing), so that a user who may
// only read a file cannot stop its owner's saves.
class FileLock {
public:
    // Locks the file at path, waiting at most wait for another holder to let it go.
    FileLock(const std::string& path, std::chrono::milliseconds wait);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // 0 while the lock is held; else the errno value of the failure: ETIMEDOUT when the wait ran out,
    // ENOLCK where the file system has no locks.
    int error() const { return error_; }

private:
    int fd_ = -1;
    int error_ = 0;
};

// WriteFileSafely to a regular file while holding its lock, so that two saves onto one file take turns
// and never mix. A file that cannot be locked (a new one, one the user may not write, one that is no
// regular file, one on a file system without locks) is left to the writer, which examines it itself;
// ETIMEDOUT when another holder keeps the lock longer than wait.
[[nodiscard]] FileResult WriteFileLocked(const std::string& path, std::span<const std::uint8_t> bytes,
                                         std::chrono::milliseconds wait);

}  // namespace orvo
