// An advisory lock on a file for the length of a read-modify-write.
#include "file_lock.h"

#include "final_link.h"
#include "safe_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace orvo {

namespace {

constexpr std::chrono::milliseconds kRetryPause{2};

using Clock = std::chrono::steady_clock;

// Takes the lock on fd, trying again until the deadline while another holder has it. It is a write lock
// of the open file description over the whole file: only a descriptor open for writing can take one, and
// a plain flock() does not stand in its way.
int LockUntil(int fd, Clock::time_point deadline)
{
    for (;;) {
        struct flock whole {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        if (fcntl(fd, F_OFD_SETLK, &whole) == 0) return 0;
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EACCES) return errno;
        if (Clock::now() >= deadline) return ETIMEDOUT;
        std::this_thread::sleep_for(kRetryPause);
    }
}

// Whether path still names the file open as fd. A name that has gone is no error (the lock is then
// sought again and the open reports it); any other failed look is, with its own errno.
struct NameCheck {
    int error = 0;
    bool named = false;
};

NameCheck CheckStillNamed(int fd, const std::string& path)
{
    struct stat open {};
    struct stat named {};
    if (fstat(fd, &open) != 0) return {errno, false};
    if (stat(path.c_str(), &named) != 0) return {errno == ENOENT ? 0 : errno, false};
    return {0, open.st_dev == named.st_dev && open.st_ino == named.st_ino};
}

}  // namespace

// The holder the lock waited for may have replaced the file by a new one under the same name, which it
// does not hold: the lock is then taken again on the file the name stands for now. Opening never waits,
// not even on a fifo.
FileLock::FileLock(const std::string& path, std::chrono::milliseconds wait)
{
    const Clock::time_point deadline = Clock::now() + wait;
    for (;;) {
        const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            error_ = errno;
            return;
        }
        error_ = LockUntil(fd, deadline);
        if (error_ == 0) {
            const NameCheck check = CheckStillNamed(fd, path);
            error_ = check.error;
            if (error_ == 0 && check.named) {
                fd_ = fd;
                return;
            }
        }
        close(fd);
        if (error_ == 0 && Clock::now() >= deadline) error_ = ETIMEDOUT;
        if (error_ != 0) return;
    }
}

FileLock::~FileLock()
{
    if (fd_ >= 0) close(fd_);  // closing lets the lock go
}

// The lock is taken on the file the writer will write: the final links followed by the writer's rule.
FileResult WriteFileLocked(const std::string& path, std::span<const std::uint8_t> bytes,
                           std::chrono::milliseconds wait)
{
    const FinalPath final = FollowFinalLinks(path);
    struct stat st {};
    const bool lockable =
        final.result.ok() && !final.ownStream && lstat(final.path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    if (!lockable) return WriteFinalPath(final, bytes, Destination::FileOnly, Durability::Flushed);
    const FileLock lock(final.path, wait);
    if (lock.error() == ETIMEDOUT) return FileResultOf(ETIMEDOUT);
    return WriteFinalPath(final, bytes, Destination::FileOnly, Durability::Flushed);
}

}  // namespace orvo
