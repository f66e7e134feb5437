// Shared steps of the readers and writers: path parts, whole writes, bounded reads, folder flushes.
#include "file_io.h"

#include "safe_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace orvo {

namespace {

// Splits paths at the last slash, moves whole buffers through descriptors and flushes folders.
// WriteAll and ReadUpTo loop over partial transfers and, when a non-blocking descriptor answers
// EAGAIN, pause in AwaitReady before trying again. Failures come back as errno values, 0 meaning
// success.
constexpr std::size_t kReadChunk = 65536;

// Grows data to size with one allocation of exactly that size.
void GrowBuffer(std::vector<std::uint8_t>& data, std::size_t size)
{
    data.reserve(size);
    data.resize(size);
}

}  // namespace

std::string FolderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    // A slash at index 0 is the root itself, so "/a" gives "/" and not an empty string.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int AwaitReady(int fd, short events, std::chrono::milliseconds wait)
{
    pollfd entry{fd, events, 0};
    for (;;) {
        const int ready = poll(&entry, 1, static_cast<int>(wait.count()));
        if (ready > 0) return 0;
        if (ready == 0) return ETIMEDOUT;
        // A signal restarts the poll with the full wait, so interruptions can stretch the total.
        if (errno != EINTR) return errno;
    }
}

int WriteAll(int fd, std::span<const std::uint8_t> bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        if (written > 0) {
            done += static_cast<std::size_t>(written);
        } else if (written == 0) {
            // No progress and no errno: going on could loop forever.
            return EIO;
        } else if (errno == EAGAIN) {
            if (const int error = AwaitReady(fd, POLLOUT, kStreamIdleWait); error != 0) return error;
        } else if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

int ReadUpTo(int fd, std::size_t limit, std::size_t expected, std::chrono::milliseconds idleWait,
             std::vector<std::uint8_t>& data)
{
    std::size_t filled = 0;
    int error = 0;
    while (filled < limit && error == 0) {
        if (filled == data.size()) {
            // With expected 100 and limit 1000000 the buffer grows to 100, 65636, then 131272
            // bytes. For empty data expected must be above zero, since a zero-byte read returns 0
            // and ends the loop like the end of the file.
            const std::size_t step = filled == 0 ? expected : std::max(filled, kReadChunk);
            GrowBuffer(data, filled + std::min(step, limit - filled));
        }
        const ssize_t got = read(fd, data.data() + filled, data.size() - filled);
        if (got > 0) {
            filled += static_cast<std::size_t>(got);
        } else if (got == 0) {
            break;
        } else if (errno == EAGAIN) {
            error = AwaitReady(fd, POLLIN, idleWait);
        } else if (errno != EINTR) {
            error = errno;
        }
    }
    // Drops the unfilled tail, on failure too, so data then holds just the bytes that arrived
    // before the error.
    data.resize(filled);
    return error;
}

int SyncFolder(int fd)
{
    if (fsync(fd) == 0 || errno == EINVAL) return 0;
    return errno;
}

int SyncFolderAt(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return 0;
    const int error = SyncFolder(fd);
    close(fd);
    return error;
}

}  // namespace orvo
