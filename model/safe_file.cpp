// Whole-file reading and safe replacement on POSIX: temporary file, fsync, rename, and checked errors.
#include "safe_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace orvo {

namespace {

constexpr int kMaxLinkHops = 40;           // as the kernel's own limit on nested symbolic links
constexpr std::size_t kMaxTempStem = 200;  // keeps the temporary name below the usual 255-byte limit
constexpr mode_t kCreateMode = 0666;       // what an ordinary create asks for before the umask
constexpr mode_t kPermissionBits = 07777;
constexpr mode_t kAnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr std::size_t kReadChunk = 65536;

FileResult Failure(int errorNumber)
{
    return FileResult{FileErrorOf(errorNumber), errorNumber};
}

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
        if (length < 0) return Failure(errno);
        if (static_cast<std::size_t>(length) == target.size()) return Failure(ENAMETOOLONG);
        target.resize(static_cast<std::size_t>(length));
        current = !target.empty() && target.front() == '/' ? target : FolderOf(current) + "/" + target;
    }
    return Failure(ELOOP);
}

int WriteAll(int fd, std::span<const std::uint8_t> bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        if (written == 0) return EIO;
        done += static_cast<std::size_t>(written);
    }
    return 0;
}

// Writes, flushes and closes fd; the first failure wins and fd is closed in every case.
int FinishFile(int fd, std::span<const std::uint8_t> bytes, bool syncOptional)
{
    int error = WriteAll(fd, bytes);
    // Pipes and character devices cannot be synchronised; that is no failure for them.
    if (error == 0 && fsync(fd) != 0 && !(syncOptional && (errno == EINVAL || errno == ENOTSUP)))
        error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    return error;
}

FileResult WriteInPlace(const std::string& path, std::span<const std::uint8_t> bytes)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return Failure(errno);
    const int error = FinishFile(fd, bytes, true);
    return error == 0 ? FileResult{} : Failure(error);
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
    if (access(path.c_str(), W_OK) != 0) return Failure(errno);
    // Without any write bit the file counts as read-only, also for a user whom access() lets through.
    if ((st.st_mode & kAnyWriteBit) == 0) return Failure(EACCES);
    return {};
}

// Writes a temporary file beside the target and renames it over the target once it is complete.
FileResult WriteReplacement(const std::string& target, std::span<const std::uint8_t> bytes, mode_t mode)
{
    std::string temp = FolderOf(target) + "/." + NameOf(target).substr(0, kMaxTempStem) + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) return Failure(errno);
    int error = fchmod(fd, mode) == 0 ? 0 : errno;
    if (error == 0) {
        error = FinishFile(fd, bytes, false);
    } else {
        close(fd);
    }
    if (error == 0 && rename(temp.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        unlink(temp.c_str());
        return Failure(error);
    }
    return {};
}

// Reads fd to its end. A regular file is read in one go (one byte more than its size shows its end);
// pipes and devices, whose size is not known in advance, chunk by chunk.
int ReadAll(int fd, std::vector<std::uint8_t>& data)
{
    struct stat st {};
    const bool sized = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    data.resize(sized ? static_cast<std::size_t>(st.st_size) + 1 : kReadChunk);
    std::size_t filled = 0;
    for (;;) {
        if (filled == data.size()) data.resize(filled + kReadChunk);
        const ssize_t got = read(fd, data.data() + filled, data.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            const int error = got < 0 ? errno : 0;
            data.resize(filled);
            return error;
        }
        filled += static_cast<std::size_t>(got);
    }
}

// Reads fd until its end or until maxBytes are in, growing data a chunk at a time.
int ReadUpTo(int fd, std::size_t maxBytes, std::vector<std::uint8_t>& data)
{
    std::size_t filled = 0;
    while (filled < maxBytes) {
        if (filled == data.size()) data.resize(std::min(maxBytes, filled + kReadChunk));
        const ssize_t got = read(fd, data.data() + filled, data.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    data.resize(filled);
    return 0;
}

int ClearNonBlocking(int fd)
{
    const int flags = fcntl(fd, F_GETFL);
    return flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 ? 0 : errno;
}

}  // namespace

bool FileResult::ok() const
{
    return error == FileError::None;
}

FileError FileErrorOf(int errorNumber)
{
    switch (errorNumber) {
    case 0:
        return FileError::None;
    case ENOENT:
    case ENOTDIR:
        return FileError::NotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        return FileError::AccessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return FileError::DiskFull;
    default:
        return FileError::Other;
    }
}

FileResult WriteFileSafely(const std::string& path, std::span<const std::uint8_t> bytes)
{
    std::string target;
    if (const FileResult resolved = ResolveLinks(path, target); !resolved.ok()) return resolved;
    struct stat st {};
    if (stat(target.c_str(), &st) != 0) {
        if (errno != ENOENT) return Failure(errno);
        return WriteReplacement(target, bytes, NewFileMode());
    }
    if (!S_ISREG(st.st_mode)) return WriteInPlace(target, bytes);
    if (const FileResult writable = CheckWritable(target, st); !writable.ok()) return writable;
    return WriteReplacement(target, bytes, st.st_mode & kPermissionBits);
}

FileResult ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Failure(errno);
    std::vector<std::uint8_t> data;
    int error = ReadAll(fd, data);
    if (close(fd) != 0 && error == 0) error = errno;
    if (error != 0) return Failure(error);
    out = std::move(data);
    return {};
}

FileResult ReadFileUpTo(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out)
{
    // Opened without waiting, so that a fifo without a writer cannot hold the open; reads wait as usual.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return Failure(errno);
    std::vector<std::uint8_t> data;
    int error = ClearNonBlocking(fd);
    if (error == 0) error = ReadUpTo(fd, maxBytes, data);
    if (close(fd) != 0 && error == 0) error = errno;
    if (error != 0) return Failure(error);
    out = std::move(data);
    return {};
}

}  // namespace orvo
