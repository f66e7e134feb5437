// Bounded reading and safe replacement of files on POSIX: a new file that is flushed and renamed over the
// old one, or a careful write in place, with a copy of the old file kept, where a rename would lose
// something of the old file.
#include "safe_file.h"

#include "file_attributes.h"
#include "file_io.h"
#include "final_link.h"
#include "kept_copy_file.h"
#include "new_file.h"

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace orvo {

namespace {

constexpr mode_t kCreateMode = 0666;  // what an ordinary create asks for before the umask
constexpr mode_t kPermissionBits = 07777;
constexpr mode_t kAnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr std::size_t kReadChunk = 65536;
constexpr int kOpenFlags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
constexpr int kCreateTries = 2;  // a file made by someone else meanwhile is then replaced instead
const dev_t kNullDevice = makedev(1, 3);

using Bytes = std::span<const std::uint8_t>;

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

ReadResult ReadEnded(ReadStatus status, int errorNumber = 0)
{
    ReadResult result;
    result.status = status;
    result.file = FileResultOf(errorNumber);
    return result;
}

// The bytes of an open file, within the bound.
ReadResult ReadOpenFile(int fd, std::size_t maxBytes, const ReadPolicy& policy)
{
    struct stat st {};
    if (fstat(fd, &st) != 0) return ReadEnded(ReadStatus::Failed, errno);
    if (S_ISDIR(st.st_mode)) return ReadEnded(ReadStatus::Failed, EISDIR);
    const bool regular = S_ISREG(st.st_mode);
    if (!regular && !policy.streams) return ReadEnded(ReadStatus::NotRegular);
    // A regular file's size is known: one that is too large is not read at all, or only its head.
    const bool large = regular && static_cast<std::uintmax_t>(st.st_size) > maxBytes;
    if (large && !policy.headOnly) return ReadEnded(ReadStatus::TooLarge);
    // One byte past the bound tells a file or stream that is too long; the head needs none.
    const std::size_t limit = policy.headOnly ? maxBytes : maxBytes + 1;
    std::size_t expected = kReadChunk;
    if (regular) expected = large ? maxBytes : static_cast<std::size_t>(st.st_size) + 1;
    ReadResult result;
    if (const int error = ReadUpTo(fd, limit, expected, policy.idleWait, result.bytes); error != 0)
        return ReadEnded(ReadStatus::Failed, error);
    if (result.bytes.size() > maxBytes) return ReadEnded(ReadStatus::TooLarge);
    return result;
}

mode_t NewFileMode()
{
    // The umask can only be read by setting it; it is put back at once.
    const mode_t mask = umask(0);
    umask(mask);
    return kCreateMode & ~mask;
}

FileResult CheckWritable(const std::string& path, const struct stat& st)
{
    if (access(path.c_str(), W_OK) != 0) return FileResultOf(errno);
    // Without any write bit the file counts as read-only, also for a user whom access() lets through.
    if ((st.st_mode & kAnyWriteBit) == 0) return FileResultOf(EACCES);
    return {};
}

// Failures that mean the new file cannot take the target's place here, where writing the file in place
// may still be allowed: the user may not, or the target is a mount point of its own (a bind-mounted file).
bool IsRefusal(int error)
{
    return error == EACCES || error == EPERM || error == EBUSY || error == EXDEV;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Writes the bytes, gives the file its mode (after the bytes, whose writing would clear set-ID bits),
// flushes both to disk, then gives the file the target's name.
int Complete(NewFile& file, const std::string& target, Bytes bytes, mode_t mode, bool replacing,
             Durability durability)
{
    const bool flushed = durability == Durability::Flushed;
    if (const int error = WriteAll(file.fd(), bytes); error != 0) return error;
    if (fchmod(file.fd(), mode) != 0) return errno;
    if (flushed && fsync(file.fd()) != 0) return errno;
    if (const int error = file.Place(target, replacing, flushed); error != 0) return error;
    return file.Close();
}

int CreateFile(const std::string& target, Bytes bytes, Durability durability)
{
    RemoveLeftTemporaries(FolderOf(target));
    NewFile file;
    if (const int error = file.Open(target); error != 0) return error;
    return Complete(file, target, bytes, NewFileMode(), false, durability);
}

// How an attempt to replace a file ended: with error (0 on success), or refused because the new file
// could not be made beside the old one, could not be given what the old one has, or could not take its
// place.
struct Attempt {
    int error = 0;
    bool refused = false;
};

Attempt TryReplace(const std::string& target, Bytes bytes, const struct stat& old, Durability durability)
{
    RemoveLeftTemporaries(FolderOf(target));
    NewFile file;
    if (const int error = file.Open(target); error != 0) return {error, IsRefusal(error)};
    if (!TakeOverAttributes(file.fd(), target, old)) return {0, true};
    const int error = Complete(file, target, bytes, old.st_mode & kPermissionBits, true, durability);
    return {error, !file.placed() && IsRefusal(error)};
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

// Writes the new bytes over the open file and cuts it to their length, then flushes it.
int Overwrite(int fd, Bytes bytes, const struct stat& old)
{
    int error = RewriteFromStart(fd, bytes);
    if (error == 0) RestoreSetIdBits(fd, old.st_mode);
    const bool shrinks = static_cast<std::uintmax_t>(old.st_size) > bytes.size();
    if (error == 0 && shrinks && ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) error = errno;
    if (error == 0 && fsync(fd) != 0) error = errno;
    return error;
}

// Overwrites an open regular file once a copy of it is on disk in the state folder, so that a save
// killed at any moment leaves the old bytes somewhere. On a failure the old bytes are put back from the
// copy; where that fails too, the copy stays and the result names it.
FileResult OverwriteKeepingCopy(int fd, Bytes bytes, const struct stat& old)
{
    KeptCopy copy;
    if (const int error = copy.Make(fd, old); error != 0) {
        FileResult refused = FileResultOf(error);
        refused.copyRefusals = copy.refusals();
        return refused;
    }
    const int error = Overwrite(fd, bytes, old);
    if (error == 0) {
        copy.Remove();
        RemoveKeptCopiesOf(IdentityOf(old));
        return {};
    }
    FileResult result = FileResultOf(error);
    if (copy.PutBack(fd) == 0) {
        RestoreSetIdBits(fd, old.st_mode);
        copy.Remove();
    } else {
        result.keptCopy = copy.path();
    }
    return result;
}

// The examined file is opened without following a link and written only if it is still that file.
FileResult WriteInPlace(const std::string& target, Bytes bytes, const struct stat& examined)
{
    const int fd = open(target.c_str(), O_RDWR | O_NOFOLLOW | kOpenFlags);
    if (fd < 0) return FileResultOf(errno);
    struct stat st {};
    FileResult result;
    if (fstat(fd, &st) != 0)
        result = FileResultOf(errno);
    else if (!S_ISREG(st.st_mode) || !SameFile(st, examined))
        result = FileResultOf(EAGAIN);  // replaced between its examination and its opening
    else
        result = OverwriteKeepingCopy(fd, bytes, st);
    if (close(fd) != 0 && result.ok()) result = FileResultOf(errno);
    return result;
}

// Replaces an existing regular file by a complete new one, or writes it in place where a rename would
// part its hard links or the new file cannot be made, cannot keep its owner, group or attributes, or
// cannot be renamed over the target.
FileResult ReplaceFile(const std::string& target, Bytes bytes, const struct stat& old, Durability durability)
{
    if (old.st_nlink > 1) return WriteInPlace(target, bytes, old);
    const Attempt attempt = TryReplace(target, bytes, old, durability);
    if (attempt.refused) return WriteInPlace(target, bytes, old);
    // A copy that an earlier save in place left of the old file is of no more use once it is replaced.
    if (attempt.error == 0) RemoveKeptCopiesOf(IdentityOf(old));
    return FileResultOf(attempt.error);
}

// Where text may go besides a regular file: a pipe or fifo, a terminal, the null device.
bool TakesText(const struct stat& st, int fd)
{
    if (S_ISFIFO(st.st_mode)) return true;
    return S_ISCHR(st.st_mode) && (st.st_rdev == kNullDevice || isatty(fd) == 1);
}

// A stream is written where it stands, opened without waiting: a fifo without a reader fails with ENXIO.
// Pipes and terminals cannot be synchronised; that is no failure for them.
int WriteToStream(int fd, Bytes bytes)
{
    int error = WriteAll(fd, bytes);
    if (error == 0 && fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) error = errno;
    return error;
}

// Opens the stream at path (following nothing unless it is one of the process's own) and writes it if
// it is the file examined and one that takes text.
FileResult WriteStreamAt(const FinalPath& final, Bytes bytes, const struct stat* examined)
{
    const int fd = open(final.path.c_str(), O_WRONLY | (final.ownStream ? 0 : O_NOFOLLOW) | kOpenFlags);
    if (fd < 0) return FileResultOf(errno);
    struct stat st {};
    int error = fstat(fd, &st) == 0 ? 0 : errno;
    const bool examinedSame = examined == nullptr || SameFile(st, *examined);
    FileResult result = FileResultOf(error);
    if (error == 0 && (!examinedSame || !TakesText(st, fd)))
        result = FileResultOf(FileError::NotAFile);
    else if (error == 0)
        result = FileResultOf(WriteToStream(fd, bytes));
    if (close(fd) != 0 && result.ok()) result = FileResultOf(errno);
    return result;
}

FileResult WriteOnce(const FinalPath& final, Bytes bytes, Destination destination, Durability durability,
                     bool& created)
{
    const std::string& target = final.path;
    if (final.ownStream) {
        if (destination == Destination::FileOnly) return FileResultOf(FileError::NotAFile);
        return WriteStreamAt(final, bytes, nullptr);
    }
    struct stat st {};
    if (lstat(target.c_str(), &st) != 0) {
        if (errno != ENOENT) return FileResultOf(errno);
        created = true;
        return FileResultOf(CreateFile(target, bytes, durability));
    }
    if (S_ISDIR(st.st_mode)) return FileResultOf(EISDIR);
    if (!S_ISREG(st.st_mode)) {
        const bool stream = S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode);
        if (destination == Destination::FileOnly || !stream) return FileResultOf(FileError::NotAFile);
        return WriteStreamAt(final, bytes, &st);
    }
    if (const FileResult writable = CheckWritable(target, st); !writable.ok()) return writable;
    return ReplaceFile(target, bytes, st, durability);
}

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
    FileResult result;
    for (int attempt = 0; attempt < kCreateTries; ++attempt) {
        bool created = false;
        result = WriteOnce(final, bytes, destination, durability, created);
        if (!created || result.errorNumber != EEXIST) break;
    }
    return result;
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
    if (S_ISDIR(st.st_mode)) return FileResultOf(EISDIR);
    if (!S_ISREG(st.st_mode)) return FileResultOf(FileError::NotAFile);
    return {};
}

}  // namespace orvo
