// An advisory lock on a file for the length of a read-modify-write, so that two tools that update one
// file at once take turns instead of losing one of the updates.
#pragma once

#include <chrono>
#include <string>

namespace orvo {

class FileLock {
public:
    // Locks the file at path, waiting at most wait for another holder to let it go.
    FileLock(const std::string& path, std::chrono::milliseconds wait);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // 0 while the lock is held; else the errno value of the failure, ETIMEDOUT when the wait ran out.
    int error() const { return error_; }

private:
    int fd_ = -1;
    int error_ = 0;
};

}  // namespace orvo
