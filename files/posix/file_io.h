// The small steps every reader and writer of this room shares on POSIX: names of a path, whole writes and
// bounded reads on a descriptor, flushing a folder.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace orvo {

// The folder part of path ("." for a bare name) and its last part.
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);

// Waits until fd is ready for events; ETIMEDOUT when nothing happens within wait.
int AwaitReady(int fd, short events, std::chrono::milliseconds wait);

// Writes every byte at the file position; a stream that takes none for kStreamIdleWait fails.
int WriteAll(int fd, std::span<const std::uint8_t> bytes);

// Reads fd into data until its end or until limit bytes are in. The buffer starts at the expected size
// and grows as bytes come, never beyond limit; a stream that pauses longer than idleWait fails.
int ReadUpTo(int fd, std::size_t limit, std::size_t expected, std::chrono::milliseconds idleWait,
             std::vector<std::uint8_t>& data);

// Flushes the entries of the folder open as fd (a rename, a new name) to disk. A file system that cannot
// flush folders is no failure.
int SyncFolder(int fd);
// The same for the folder at path; a folder the user may not open for reading cannot be flushed and is
// left as it is.
int SyncFolderAt(const std::string& path);

}  // namespace orvo
