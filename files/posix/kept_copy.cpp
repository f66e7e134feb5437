// Copies of files written in place, kept in a private folder of the user's own: the state folder, or
// where that cannot be had, a folder of the user's own under /var/tmp.
#include "kept_copy.h"

#include "file_io.h"
#include "kept_copy_file.h"
#include "kept_copy_name.h"
#include "kept_copy_places.h"
#include "private_file.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace orvo {

namespace {

constexpr mode_t kPrivateFolder = 0700;
constexpr mode_t kOthersBits = 077;
constexpr mode_t kOthersWrite = S_IWGRP | S_IWOTH;
constexpr uid_t kRoot = 0;
constexpr std::size_t kCopyChunk = 65536;
constexpr char kProgramFolder[] = "/orvo";
constexpr char kSharedFolderStem[] = "/orvo-";
constexpr char kTimeFormat[] = "%Y-%m-%d %H:%M:%S";
constexpr std::size_t kTimeTextSize = 32;

std::string& SharedCopyBase()
{
    static std::string base = "/var/tmp";
    return base;
}

// "" where neither variable names an absolute folder.
std::string StateHome()
{
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/') return state;
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/state";
    return {};
}

std::string SharedCopyFolder()
{
    return SharedCopyBase() + kSharedFolderStem + std::to_string(geteuid());
}

// One look, before anything about the place is checked: there is mostly no copy at all.
bool Exists(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

// Whether a link on the way to path (any that exists) is another user's: such a link could lead the
// user's copies into a folder of that user's choice. The user's own links and the system's are followed.
bool HasForeignLink(const std::string& path)
{
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        struct stat st {};
        const std::string part = path.substr(0, slash);
        if (lstat(part.c_str(), &st) != 0) return false;
        if (S_ISLNK(st.st_mode) && st.st_uid != geteuid() && st.st_uid != kRoot) return true;
        if (slash == std::string::npos) return false;
    }
}

// Opens folder, which must not be a link itself, when it is the user's own and nobody else may write in
// it; -1 with errno set else (EPERM for another's folder or link).
int OpenOwnFolder(const std::string& folder)
{
    if (HasForeignLink(folder)) {
        errno = EPERM;
        return -1;
    }
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    int error = fstat(fd, &st) == 0 ? 0 : errno;
    if (error == 0 && (st.st_uid != geteuid() || (st.st_mode & kOthersWrite) != 0)) error = EPERM;
    if (error == 0) return fd;
    close(fd);
    errno = error;
    return -1;
}

// Makes every missing folder of path, each private to the user.
int MakeFolders(const std::string& path)
{
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (mkdir(part.c_str(), kPrivateFolder) != 0 && errno != EEXIST) return errno;
        if (slash == std::string::npos) return 0;
    }
}

// The shared base takes a private folder safely only where nobody else can remove or rename it: a folder
// of the system's or the user's own that is sticky or that nobody else may write.
int CheckSharedBase()
{
    struct stat st {};
    if (lstat(SharedCopyBase().c_str(), &st) != 0) return errno;
    if (!S_ISDIR(st.st_mode)) return ENOTDIR;
    const bool trusted = st.st_uid == kRoot || st.st_uid == geteuid();
    const bool guarded = (st.st_mode & S_ISVTX) != 0 || (st.st_mode & kOthersWrite) == 0;
    return trusted && guarded ? 0 : EPERM;
}

// Makes the place of copies where it is missing, and opens it when it is the user's own, narrowed to the
// user where it was wider.
int PreparePlace(const std::string& folder, int& fd)
{
    if (HasForeignLink(folder)) return EPERM;
    const bool shared = folder == SharedCopyFolder();
    if (const int error = shared ? CheckSharedBase() : 0; error != 0) return error;
    const int made = shared ? (mkdir(folder.c_str(), kPrivateFolder) == 0 ? 0 : errno) : MakeFolders(folder);
    if (made != 0 && made != EEXIST) return made;
    struct stat st {};
    fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errno;
    if (fstat(fd, &st) != 0) return errno;
    if (st.st_uid != geteuid()) return EPERM;
    if ((st.st_mode & kOthersBits) != 0 && fchmod(fd, kPrivateFolder) != 0) return errno;
    return 0;
}

// Whether a save that is still running holds the copy open as fd.
bool HeldBySave(int fd)
{
    struct flock probe {};
    probe.l_type = F_RDLCK;
    probe.l_whence = SEEK_SET;
    return fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
}

// Marks the copy open as fd as the copy of a running save, where the file system has locks.
void HoldForSave(int fd)
{
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    fcntl(fd, F_OFD_SETLK, &whole);
}

// The entry name in the folder open as folderFd, when it is a regular file of the user's own with one
// name, that no running save holds: its state in st, else false.
bool IsLeftCopy(int folderFd, const std::string& name, struct stat& st)
{
    if (fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
    if (!S_ISREG(st.st_mode) || st.st_uid != geteuid() || st.st_nlink != 1) return false;
    const int fd = openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool left = !HeldBySave(fd);
    close(fd);
    return left;
}

std::string LocalTimeText(const timespec& at)
{
    struct tm local {};
    char text[kTimeTextSize] = {};
    if (localtime_r(&at.tv_sec, &local) == nullptr) return {};
    std::strftime(text, sizeof text, kTimeFormat, &local);
    return text;
}

// Copies size bytes from the start of one file to the start of another.
int CopyBytes(int from, int to, off_t size)
{
    std::vector<char> chunk(kCopyChunk);
    for (off_t at = 0; at < size;) {
        const auto want =
            static_cast<std::size_t>(std::min<off_t>(size - at, static_cast<off_t>(chunk.size())));
        const ssize_t got = pread(from, chunk.data(), want, at);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) return EIO;  // the file became shorter while it was copied
        for (ssize_t done = 0; done < got;) {
            const ssize_t put =
                pwrite(to, chunk.data() + done, static_cast<std::size_t>(got - done), at + done);
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) return put < 0 ? errno : EIO;
            done += put;
        }
        at += got;
    }
    return 0;
}

}  // namespace

FileIdentity IdentityOf(const struct stat& st)
{
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

std::string KeptCopyFolder()
{
    const std::string home = StateHome();
    return home.empty() ? home : home + kProgramFolder;
}

std::vector<std::string> CopyPlaces()
{
    std::vector<std::string> places;
    if (std::string state = KeptCopyFolder(); !state.empty()) places.push_back(std::move(state));
    places.push_back(SharedCopyFolder());
    return places;
}

std::optional<FileIdentity> IdentityOfPath(const std::string& path)
{
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return std::nullopt;
    return IdentityOf(st);
}

std::optional<KeptCopyFound> LeftCopyIn(const std::string& place, const std::string& name)
{
    if (!Exists(place + "/" + name)) return std::nullopt;
    const int folderFd = OpenOwnFolder(place);
    if (folderFd < 0) return std::nullopt;
    struct stat copy {};
    const bool left = IsLeftCopy(folderFd, name, copy);
    close(folderFd);
    if (!left) return std::nullopt;
    return KeptCopyFound{place + "/" + name, LocalTimeText(copy.st_mtim)};
}

void RemoveLeftCopyIn(const std::string& place, const std::string& name)
{
    if (!Exists(place + "/" + name)) return;
    const int folderFd = OpenOwnFolder(place);
    if (folderFd < 0) return;
    struct stat copy {};
    if (IsLeftCopy(folderFd, name, copy) && unlinkat(folderFd, name.c_str(), 0) == 0) SyncFolder(folderFd);
    close(folderFd);
}

int PrepareCopyPlace(const std::string& place)
{
    int fd = -1;
    const int error = PreparePlace(place, fd);
    if (fd >= 0) close(fd);
    return error;
}

int CreatePrivateFile(const std::string& path)
{
    const int fd =
        open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return errno;
    return close(fd) == 0 ? 0 : errno;
}

int RemoveFile(const std::string& path)
{
    return unlink(path.c_str()) == 0 || errno == ENOENT ? 0 : errno;
}

void SetSharedCopyBase(const std::string& folder)
{
    SharedCopyBase() = folder;
}

// An empty file needs no copy: nothing of it can be lost, and cutting it back to nothing puts it back.
int KeptCopy::Make(int fd, const struct stat& old)
{
    size_ = old.st_size;
    if (size_ == 0) return 0;
    for (const std::string& folder : CopyPlaces()) {
        const int error = MakeIn(folder, fd, old);
        if (error == 0) return 0;
        Remove();
        refusals_.push_back({folder, error});
    }
    return refusals_.front().errorNumber;
}

// The copy is whole, flushed and carries the old file's times before it gets its name, which replaces
// the copy an earlier save left.
int KeptCopy::MakeIn(const std::string& folder, int fd, const struct stat& old)
{
    int folderFd = -1;
    const int prepared = PreparePlace(folder, folderFd);
    if (folderFd >= 0) close(folderFd);
    if (prepared != 0) return prepared;
    RemoveLeftTemporaries(folder);
    const std::string path = folder + "/" + KeptCopyName(IdentityOf(old));
    file_ = std::make_unique<NewFile>();
    if (const int error = file_->Open(path); error != 0) return error;
    HoldForSave(file_->fd());
    if (const int error = CopyBytes(fd, file_->fd(), size_); error != 0) return error;
    const timespec times[2] = {old.st_atim, old.st_mtim};
    if (futimens(file_->fd(), times) != 0) return errno;
    if (fsync(file_->fd()) != 0) return errno;
    const int error = file_->Place(path, true);
    if (file_->placed()) path_ = path;  // named, even where the folder could not be flushed after it
    return error;
}

int KeptCopy::PutBack(int fd) const
{
    if (size_ > 0) {
        if (const int error = CopyBytes(file_->fd(), fd, size_); error != 0) return error;
    }
    if (ftruncate(fd, size_) != 0) return errno;
    return fsync(fd) == 0 ? 0 : errno;
}

// Only the copy this save made is removed: a copy that another save put under the name since stays.
void KeptCopy::Remove()
{
    if (path_.empty()) return;
    struct stat named {};
    struct stat own {};
    const bool replaced = stat(path_.c_str(), &named) == 0 && fstat(file_->fd(), &own) == 0 &&
                          (named.st_dev != own.st_dev || named.st_ino != own.st_ino);
    if (!replaced) unlink(path_.c_str());
    SyncFolderAt(FolderOf(path_));
    path_.clear();
}

}  // namespace orvo
