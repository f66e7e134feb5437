// Bounded reading and safe replacement of files on POSIX: the system's steps of the one policy of
// save_policy.h (a new file that is flushed and renamed over the old one, or a careful write in place, with a
// copy of the old file kept, where a rename would lose something of the old file).
#include "safe_file.h"

#include "file_attributes.h"
#include "file_io.h"
#include "final_link.h"
#include "kept_copy_file.h"
#include "new_file.h"
#include "save_policy.h"

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace orvo {

namespace {

constexpr mode_t kCreateMode = 0666;  // what an ordinary create asks for before the umask
constexpr mode_t kPermissionBits = 07777;
constexpr mode_t kAnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr int kOpenFlags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
const dev_t kNullDevice = makedev(1, 3);

using Bytes = SaveBytes;

// Holds back SIGPIPE and SIGXFSZ in this thread while a file is written, so that a reader that went away
// or a file-size limit shows as EPIPE or EFBIG instead of ending the process. The kernel sends both to
// the writing thread; whatever is pending at the end is taken before the mask is put back.
class QuietWriteSignals {
public:
    QuietWriteSignals()
    {
        sigset_t quiet;
        sigemptyset(&quiet);
        sigaddset(&quiet, SIGPIPE);
        sigaddset(&quiet, SIGXFSZ);
        pthread_sigmask(SIG_BLOCK, &quiet, &previous_);
        sigemptyset(&held_);
        for (const int number : {SIGPIPE, SIGXFSZ})
            if (sigismember(&previous_, number) == 0) sigaddset(&held_, number);
    }
    ~QuietWriteSignals()
    {
        const timespec noWait{};
        while (sigtimedwait(&held_, nullptr, &noWait) > 0) {
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    QuietWriteSignals(const QuietWriteSignals&) = delete;
    QuietWriteSignals& operator=(const QuietWriteSignals&) = delete;

private:
    sigset_t previous_{};
    sigset_t held_{};  // the signals blocked here and not before
};

// The bytes of an open file, within the bound.
ReadResult ReadOpenFile(int fd, std::size_t maxBytes, const ReadPolicy& policy)
{
    struct stat st {};
    if (fstat(fd, &st) != 0) return ReadEnded(ReadStatus::Failed, errno);
    const ReadKind kind = S_ISDIR(st.st_mode)   ? ReadKind::Folder
                          : S_ISREG(st.st_mode) ? ReadKind::Regular
                                                : ReadKind::Stream;
    const ReadPlan plan = PlanRead(kind, static_cast<std::uint64_t>(st.st_size), maxBytes, policy);
    if (!plan.read) return plan.ended;
    std::vector<std::uint8_t> bytes;
    if (const int error = ReadUpTo(fd, plan.limit, plan.expected, policy.idleWait, bytes); error != 0)
        return ReadEnded(ReadStatus::Failed, error);
    return EndRead(std::move(bytes), maxBytes);
}

mode_t NewFileMode()
{
    // The umask can only be read by setting it; it is put back at once.
    const mode_t mask = umask(0);
    umask(mask);
    return kCreateMode & ~mask;
}

// Why the user may not write the regular file at path, whose state is st: 0 where it may.
int WriteRefusal(const std::string& path, const struct stat& st)
{
    if (access(path.c_str(), W_OK) != 0) return errno;
    // Without any write bit the file counts as read-only, also for a user whom access() lets through.
    if ((st.st_mode & kAnyWriteBit) == 0) return EACCES;
    return 0;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Writes the bytes, gives the file its mode (after the bytes, whose writing would clear set-ID bits),
// flushes both to disk where asked, then gives the file the target's name.
int Complete(NewFile& file, const std::string& target, Bytes bytes, mode_t mode, bool replacing, bool flush)
{
    if (const int error = WriteAll(file.fd(), bytes); error != 0) return error;
    if (fchmod(file.fd(), mode) != 0) return errno;
    if (flush && fsync(file.fd()) != 0) return errno;
    if (const int error = file.Place(target, replacing, flush); error != 0) return error;
    return file.Close();
}

int RewriteFromStart(int fd, Bytes bytes)
{
    if (lseek(fd, 0, SEEK_SET) != 0) return errno;
    return WriteAll(fd, bytes);
}

// A write by a user without the privilege clears the set-user-ID and set-group-ID bits. The owner may set
// them again; anyone else may not keep them, which is the system's rule and no failure of the save.
void RestoreSetIdBits(int fd, mode_t mode)
{
    struct stat st {};
    if (fstat(fd, &st) == 0 && (st.st_mode & kPermissionBits) != (mode & kPermissionBits))
        fchmod(fd, mode & kPermissionBits);
}

// Where text may go besides a regular file: a pipe or fifo, a terminal, the null device.
bool TakesText(const struct stat& st, int fd)
{
    if (S_ISFIFO(st.st_mode)) return true;
    return S_ISCHR(st.st_mode) && (st.st_rdev == kNullDevice || isatty(fd) == 1);
}

int CloseIfOpen(int& fd)
{
    if (fd < 0) return 0;
    return close(std::exchange(fd, -1)) == 0 ? 0 : errno;
}

// The save's steps on POSIX, on the path the final links lead to. The planted-link rule has been applied
// by FollowFinalLinks before; a link of /proc to one of the process's own streams is written unexamined.
class PosixSave final : public SaveSteps {
public:
    explicit PosixSave(const FinalPath& final) : final_(final), target_(final.path) {}
    ~PosixSave() { CloseIfOpen(fd_); }
    PosixSave(const PosixSave&) = delete;
    PosixSave& operator=(const PosixSave&) = delete;

    TargetFacts Examine() override
    {
        examined_ = false;
        if (final_.ownStream) return TargetOfKind(TargetKind::Stream);
        if (lstat(target_.c_str(), &old_) != 0)
            return errno == ENOENT ? TargetOfKind(TargetKind::Missing) : LookFailed(errno);
        examined_ = true;
        TargetFacts facts;
        facts.identity = IdentityOf(old_);
        if (S_ISDIR(old_.st_mode)) {
            facts.kind = TargetKind::Folder;
        } else if (S_ISREG(old_.st_mode)) {
            facts.kind = TargetKind::RegularFile;
            facts.writeRefusal = WriteRefusal(target_, old_);
            facts.links = old_.st_nlink;
        } else {
            const bool stream = S_ISFIFO(old_.st_mode) || S_ISCHR(old_.st_mode);
            facts.kind = stream ? TargetKind::Stream : TargetKind::Other;
        }
        return facts;
    }

    int CreateNew(Bytes bytes, bool flush) override
    {
        RemoveLeftTemporaries(FolderOf(target_));
        NewFile file;
        if (const int error = file.Open(target_); error != 0) return error;
        return Complete(file, target_, bytes, NewFileMode(), false, flush);
    }

    ReplaceTry Replace(Bytes bytes, bool flush) override
    {
        RemoveLeftTemporaries(FolderOf(target_));
        NewFile file;
        if (const int error = file.Open(target_); error != 0) return {error, false, true};
        if (!TakeOverAttributes(file.fd(), target_, old_)) return {0, false, false};
        const int error = Complete(file, target_, bytes, old_.st_mode & kPermissionBits, true, flush);
        return {error, file.placed(), true};
    }

    void AfterReplace() override {}  // the new file had the owner, group and attributes before its rename

    void RemoveLeftCopies() override { RemoveKeptCopiesOf(IdentityOf(old_)); }

    OpenedFacts OpenInPlace() override
    {
        fd_ = open(target_.c_str(), O_RDWR | O_NOFOLLOW | kOpenFlags);
        if (fd_ < 0) return OpenFailed(errno);
        if (fstat(fd_, &open_) != 0) return OpenFailed(errno);
        return {0, S_ISREG(open_.st_mode), IdentityOf(open_)};
    }

    CopyMade KeepCopy() override
    {
        copy_.emplace();
        const int error = copy_->Make(fd_, open_);
        return {error, copy_->refusals()};
    }

    // Writes the new bytes over the open file and cuts it to their length, then flushes it.
    int Overwrite(Bytes bytes) override
    {
        int error = RewriteFromStart(fd_, bytes);
        if (error == 0) RestoreSetIdBits(fd_, open_.st_mode);
        const bool shrinks = static_cast<std::uintmax_t>(open_.st_size) > bytes.size();
        if (error == 0 && shrinks && ftruncate(fd_, static_cast<off_t>(bytes.size())) != 0) error = errno;
        if (error == 0 && fsync(fd_) != 0) error = errno;
        return error;
    }

    int PutBack() override
    {
        const int error = copy_->PutBack(fd_);
        if (error == 0) RestoreSetIdBits(fd_, open_.st_mode);
        return error;
    }

    void RemoveCopy() override { copy_->Remove(); }

    std::string CopyPath() const override { return copy_->path(); }

    int CloseInPlace() override { return CloseIfOpen(fd_); }

    // Opened following nothing unless it is one of the process's own streams.
    StreamFacts OpenStream() override
    {
        fd_ = open(target_.c_str(), O_WRONLY | (final_.ownStream ? 0 : O_NOFOLLOW) | kOpenFlags);
        if (fd_ < 0) return StreamFailed(errno);
        struct stat st {};
        if (fstat(fd_, &st) != 0) return StreamFailed(errno);
        return {0, TakesText(st, fd_), !examined_ || SameFile(st, old_)};
    }

    // Pipes and terminals cannot be synchronised; that is no failure for them.
    int WriteStream(Bytes bytes) override
    {
        int error = WriteAll(fd_, bytes);
        if (error == 0 && fsync(fd_) != 0 && errno != EINVAL && errno != ENOTSUP) error = errno;
        return error;
    }

    int CloseStream() override { return CloseIfOpen(fd_); }

private:
    const FinalPath& final_;
    const std::string& target_;
    bool examined_ = false;  // old_ holds the target's state as the last look found it
    struct stat old_ {};
    int fd_ = -1;          // the file open in place, or the stream
    struct stat open_ {};  // the state of the file open in place
    std::optional<KeptCopy> copy_;
};

}  // namespace

FileResult WriteFileSafely(const std::string& path, std::span<const std::uint8_t> bytes,
                           Destination destination, Durability durability)
{
    return WriteFinalPath(FollowFinalLinks(path), bytes, destination, durability);
}

FileResult WriteFinalPath(const FinalPath& final, std::span<const std::uint8_t> bytes,
                          Destination destination, Durability durability)
{
    const QuietWriteSignals quiet;
    if (!final.result.ok()) return final.result;
    PosixSave steps(final);
    return RunSave(steps, bytes, destination, durability);
}

std::optional<FileStamp> StampOfFile(const std::string& path)
{
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileStamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                     static_cast<std::int64_t>(st.st_size), static_cast<std::int64_t>(st.st_mtim.tv_sec),
                     static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}

namespace {

// Reads the file just opened as fd (or the failure to open it) and closes it.
ReadResult ReadAndClose(int fd, std::size_t maxBytes, const ReadPolicy& policy)
{
    if (fd < 0) return ReadEnded(ReadStatus::Failed, errno);
    ReadResult result = ReadOpenFile(fd, maxBytes, policy);
    if (close(fd) != 0 && result.status == ReadStatus::Ok) return ReadEnded(ReadStatus::Failed, errno);
    return result;
}

}  // namespace

ReadResult ReadFileBounded(const std::string& path, std::size_t maxBytes, const ReadPolicy& policy)
{
    return ReadAndClose(open(path.c_str(), O_RDONLY | kOpenFlags), maxBytes, policy);
}

ReadResult ReadFileBoundedAt(int folder, const std::string& name, std::size_t maxBytes,
                             const ReadPolicy& policy)
{
    return ReadAndClose(openat(folder, name.c_str(), O_RDONLY | kOpenFlags), maxBytes, policy);
}

FileResult ProbeRegularFile(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | kOpenFlags);
    if (fd < 0) return FileResultOf(errno);
    struct stat st {};
    const bool known = fstat(fd, &st) == 0;
    const int statError = errno;
    close(fd);
    if (!known) return FileResultOf(statError);
    return ProbeResult(S_ISDIR(st.st_mode)   ? ReadKind::Folder
                       : S_ISREG(st.st_mode) ? ReadKind::Regular
                                             : ReadKind::Stream);
}

}  // namespace orvo
