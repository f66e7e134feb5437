// Bounded reading and safe replacement of files on POSIX: a new file that is flushed and renamed over the
// old one, or a careful write in place where a rename would lose something of the old file.
#include "safe_file.h"

#include "file_attributes.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstddef>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace orvo {

namespace {

constexpr int kMaxLinkHops = 40;           // as the kernel's own limit on nested symbolic links
constexpr std::size_t kMaxTempStem = 200;  // keeps the temporary name below the usual 255-byte limit
constexpr mode_t kCreateMode = 0666;       // what an ordinary create asks for before the umask
constexpr mode_t kNewFileMode = 0600;      // until the new file has its owner, attributes and mode
constexpr mode_t kPermissionBits = 07777;
constexpr mode_t kAnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr std::size_t kReadChunk = 65536;
constexpr char kOwnFiles[] = "/proc/self/fd/";  // names an unnamed file for linkat, for any user
// The complete new file bears this name beside the target between its link and its rename. A save
// killed in that moment leaves it, and the next save of the target takes the name over.
constexpr char kPlacingSuffix[] = ".orvo-save";

using Bytes = std::span<const std::uint8_t>;

std::string FolderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A hidden name beside the target: "." + name + suffix.
std::string HiddenName(const std::string& target, const char* suffix)
{
    return FolderOf(target) + "/." + NameOf(target).substr(0, kMaxTempStem) + suffix;
}

// Follows a chain of symbolic links to the path that is finally written; a missing end is a new file.
FileResult ResolveLinks(const std::string& path, std::string& resolved)
{
    std::string current = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st {};
        if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            resolved = current;
            return {};
        }
        std::string target(PATH_MAX, '\0');
        const ssize_t length = readlink(current.c_str(), target.data(), target.size());
        if (length < 0) return FileResultOf(errno);
        if (static_cast<std::size_t>(length) == target.size()) return FileResultOf(ENAMETOOLONG);
        target.resize(static_cast<std::size_t>(length));
        current = !target.empty() && target.front() == '/' ? target : FolderOf(current) + "/" + target;
    }
    return FileResultOf(ELOOP);
}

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

// Waits until fd is ready for events; ETIMEDOUT when nothing happens within wait.
int AwaitReady(int fd, short events, std::chrono::milliseconds wait)
{
    pollfd entry{fd, events, 0};
    for (;;) {
        const int ready = poll(&entry, 1, static_cast<int>(wait.count()));
        if (ready > 0) return 0;
        if (ready == 0) return ETIMEDOUT;
        if (errno != EINTR) return errno;
    }
}

// Writes every byte; a stream that takes none for kStreamIdleWait fails.
int WriteAll(int fd, Bytes bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        if (written > 0) {
            done += static_cast<std::size_t>(written);
        } else if (written == 0) {
            return EIO;
        } else if (errno == EAGAIN) {
            if (const int error = AwaitReady(fd, POLLOUT, kStreamIdleWait); error != 0) return error;
        } else if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

// Grows data to size with one allocation of exactly that size.
void GrowBuffer(std::vector<std::uint8_t>& data, std::size_t size)
{
    data.reserve(size);
    data.resize(size);
}

// Reads fd into data until its end or until limit bytes are in. The buffer starts at the expected size
// and grows as bytes come, never beyond limit; a stream that pauses longer than idleWait fails.
int ReadUpTo(int fd, std::size_t limit, std::size_t expected, std::chrono::milliseconds idleWait,
             std::vector<std::uint8_t>& data)
{
    std::size_t filled = 0;
    int error = 0;
    while (filled < limit && error == 0) {
        if (filled == data.size()) {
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
    data.resize(filled);
    return error;
}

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

// Failures that mean the user may not do this here, where writing the file in place may still be allowed.
bool IsRefusal(int error)
{
    return error == EACCES || error == EPERM;
}

// Links the unnamed file fd at name. With takeOver, a file already at name is replaced.
int LinkUnnamed(int fd, const std::string& name, bool takeOver)
{
    const std::string self = kOwnFiles + std::to_string(fd);
    const auto link = [&] {
        return linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
    };
    if (link() == 0) return 0;
    if (errno != EEXIST || !takeOver) return errno;
    if (unlink(name.c_str()) != 0) return errno;
    return link() == 0 ? 0 : errno;
}

// The new file beside the target until it takes the target's place. Unnamed where the system has such
// files, so that nothing is left if the save is cut short; else under a hidden unique name. A file that
// does not take the place is closed and its name removed.
class NewFile {
public:
    NewFile() = default;
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile()
    {
        if (fd_ >= 0) close(fd_);
        if (!name_.empty()) unlink(name_.c_str());
    }

    int Open(const std::string& target)
    {
        // Only its entry under /proc lets an unprivileged user link an unnamed file.
        if (access(kOwnFiles, X_OK) == 0) {
            fd_ = open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kNewFileMode);
            if (fd_ >= 0) return 0;
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
        }
        std::string name = HiddenName(target, ".XXXXXX");
        fd_ = mkstemp(name.data());
        if (fd_ < 0) return errno;
        name_ = std::move(name);
        return 0;
    }

    int fd() const { return fd_; }

    // Gives the complete file the target's name. An unnamed file is linked to a missing target at once;
    // over an existing one it is linked under a fixed hidden name, then renamed with nothing between.
    int Place(const std::string& target, bool replacing)
    {
        if (name_.empty() && !replacing) return LinkUnnamed(fd_, target, false);
        if (name_.empty()) {
            std::string placing = HiddenName(target, kPlacingSuffix);
            if (const int error = LinkUnnamed(fd_, placing, true); error != 0) return error;
            name_.swap(placing);
        }
        if (rename(name_.c_str(), target.c_str()) != 0) return errno;
        name_.clear();
        return 0;
    }

    int Close() { return close(std::exchange(fd_, -1)) == 0 ? 0 : errno; }

private:
    int fd_ = -1;
    std::string name_;  // the file's name while it has one beside the target
};

// Writes the bytes, gives the file its mode (after the bytes, whose writing would clear set-ID bits),
// flushes both to disk, then gives the file the target's name.
int Complete(NewFile& file, const std::string& target, Bytes bytes, mode_t mode, bool replacing)
{
    if (const int error = WriteAll(file.fd(), bytes); error != 0) return error;
    if (fchmod(file.fd(), mode) != 0) return errno;
    if (fsync(file.fd()) != 0) return errno;
    if (const int error = file.Place(target, replacing); error != 0) return error;
    return file.Close();
}

int CreateFile(const std::string& target, Bytes bytes)
{
    NewFile file;
    if (const int error = file.Open(target); error != 0) return error;
    return Complete(file, target, bytes, NewFileMode(), false);
}

// How an attempt to replace a file ended: with error (0 on success), or refused because the new file
// could not be made beside the old one or could not be given what the old one has.
struct Attempt {
    int error = 0;
    bool refused = false;
};

Attempt TryReplace(const std::string& target, Bytes bytes, const struct stat& old)
{
    NewFile file;
    if (const int error = file.Open(target); error != 0) return {error, IsRefusal(error)};
    if (!TakeOverAttributes(file.fd(), target, old)) return {0, true};
    const int error = Complete(file, target, bytes, old.st_mode & kPermissionBits, true);
    return {error, IsRefusal(error)};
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

// Puts the old bytes and length back after a failed overwrite. As far as it goes: the failure that led
// here is what the caller reports.
void PutBack(int fd, Bytes covered, off_t oldSize)
{
    const int rewritten = RewriteFromStart(fd, covered);
    const int cut = ftruncate(fd, oldSize);
    if (rewritten == 0 && cut == 0) fsync(fd);
}

// Overwrites an open regular file. The old bytes the new ones cover are held in memory and put back on
// any failure; the file is cut to its new length only once the new bytes are on disk, so that its tail
// outlives every failure before that.
int Overwrite(int fd, Bytes bytes)
{
    struct stat st {};
    if (fstat(fd, &st) != 0) return errno;
    const bool shrinks = static_cast<std::uintmax_t>(st.st_size) > bytes.size();
    const std::size_t coveredSize = shrinks ? bytes.size() : static_cast<std::size_t>(st.st_size);
    std::vector<std::uint8_t> covered;
    if (const int error = ReadUpTo(fd, coveredSize, coveredSize, kStreamIdleWait, covered); error != 0)
        return error;
    int error = RewriteFromStart(fd, bytes);
    if (error == 0) RestoreSetIdBits(fd, st.st_mode);
    if (error == 0 && fsync(fd) != 0) error = errno;
    if (error == 0 && shrinks && ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) error = errno;
    if (error != 0) {
        PutBack(fd, covered, st.st_size);
        return error;
    }
    // The new bytes are complete on disk; only the cut may still fail.
    return shrinks && fsync(fd) != 0 ? errno : 0;
}

int WriteInPlace(const std::string& target, Bytes bytes)
{
    const int fd = open(target.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = Overwrite(fd, bytes);
    if (close(fd) != 0 && error == 0) error = errno;
    return error;
}

// Replaces an existing regular file by a complete new one, or writes it in place where a rename would
// part its hard links or the new file cannot be made or cannot keep its owner, group or attributes.
int ReplaceFile(const std::string& target, Bytes bytes, const struct stat& old)
{
    if (old.st_nlink > 1) return WriteInPlace(target, bytes);
    const Attempt attempt = TryReplace(target, bytes, old);
    return attempt.refused ? WriteInPlace(target, bytes) : attempt.error;
}

// A fifo, device or other file that is no regular file is written where it stands, opened without
// waiting: a fifo without a reader fails with ENXIO. Pipes and devices cannot be synchronised; that is
// no failure for them.
int WriteToStream(const std::string& target, Bytes bytes)
{
    const int fd = open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = WriteAll(fd, bytes);
    if (error == 0 && fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    return error;
}

}  // namespace

FileResult WriteFileSafely(const std::string& path, std::span<const std::uint8_t> bytes)
{
    const QuietWriteSignals quiet;
    std::string target;
    if (const FileResult resolved = ResolveLinks(path, target); !resolved.ok()) return resolved;
    struct stat st {};
    if (stat(target.c_str(), &st) != 0) {
        if (errno != ENOENT) return FileResultOf(errno);
        return FileResultOf(CreateFile(target, bytes));
    }
    if (!S_ISREG(st.st_mode)) return FileResultOf(WriteToStream(target, bytes));
    if (const FileResult writable = CheckWritable(target, st); !writable.ok()) return writable;
    return FileResultOf(ReplaceFile(target, bytes, st));
}

std::optional<FileStamp> StampOfFile(const std::string& path)
{
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileStamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                     static_cast<std::int64_t>(st.st_size), static_cast<std::int64_t>(st.st_mtim.tv_sec),
                     static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}

ReadResult ReadFileBounded(const std::string& path, std::size_t maxBytes, const ReadPolicy& policy)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return ReadEnded(ReadStatus::Failed, errno);
    ReadResult result = ReadOpenFile(fd, maxBytes, policy);
    if (close(fd) != 0 && result.status == ReadStatus::Ok) return ReadEnded(ReadStatus::Failed, errno);
    return result;
}

FileResult ProbeRegularFile(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return FileResultOf(errno);
    struct stat st {};
    const bool known = fstat(fd, &st) == 0;
    const int statError = errno;
    close(fd);
    if (!known) return FileResultOf(statError);
    if (S_ISDIR(st.st_mode)) return FileResultOf(EISDIR);
    if (!S_ISREG(st.st_mode)) return FileResult{FileError::NotAFile, 0};
    return {};
}

}  // namespace orvo
