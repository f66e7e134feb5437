// The file lock's system calls on POSIX: a write lock of the open file description over the whole file.
#include "file_lock.h"

#include "final_link.h"
#include "lock_steps.h"
#include "safe_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvo {

namespace {

// The lock is taken on the file the writer will write: the final links followed by the writer's rule,
// which the write then goes on from.
class PosixLockedWrite final : public LockedWriteSteps {
public:
    explicit PosixLockedWrite(const std::string& path) : final_(FollowFinalLinks(path)) {}

    LockedWriteFacts Examine() override
    {
        struct stat st {};
        const bool lockable = final_.result.ok() && !final_.ownStream &&
                              lstat(final_.path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
        return {lockable, final_.path};
    }

    FileResult Write(std::span<const std::uint8_t> bytes) override
    {
        return WriteFinalPath(final_, bytes, Destination::FileOnly, Durability::Flushed);
    }

private:
    FinalPath final_;
};

}  // namespace

// Only a descriptor open for writing can take the lock. Opening never waits, not even on a fifo.
LockOpen OpenToLock(const std::string& path)
{
    const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    return fd < 0 ? LockOpen{-1, errno} : LockOpen{fd, 0};
}

// A plain flock() does not stand in the way of this lock.
LockTry TryLock(int fd)
{
    for (;;) {
        struct flock whole {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        if (fcntl(fd, F_OFD_SETLK, &whole) == 0) return {LockAnswer::Taken, 0};
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EACCES) return {LockAnswer::Held, 0};
        return {LockAnswer::Failed, errno};
    }
}

// Same device, same inode.
NameCheck CheckStillNamed(int fd, const std::string& path)
{
    struct stat open {};
    struct stat named {};
    if (fstat(fd, &open) != 0) return {errno, false};
    if (stat(path.c_str(), &named) != 0) return {errno == ENOENT ? 0 : errno, false};
    return {0, open.st_dev == named.st_dev && open.st_ino == named.st_ino};
}

void CloseLocked(int fd)
{
    close(fd);
}

FileResult WriteFileLocked(const std::string& path, std::span<const std::uint8_t> bytes,
                           std::chrono::milliseconds wait)
{
    PosixLockedWrite steps(path);
    return RunLockedWrite(steps, bytes, wait);
}

}  // namespace orvo
