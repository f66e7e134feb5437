// New files beside a save's target: unnamed or under a marked, locked temporary name, and leftovers of
// cut-short saves removed.
#include "new_file.h"

#include "file_io.h"
#include "random_letters.h"
#include "temporary_stem.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace orvo {

namespace {

constexpr mode_t kNewFileMode = 0600;           // until the new file has its owner, attributes and mode
constexpr int kNameTries = 100;                 // random names that all exist already mean something is wrong
constexpr char kOwnFiles[] = "/proc/self/fd/";  // names an unnamed file for linkat, for any user

std::string TemporaryName(const std::string& target)
{
    return FolderOf(target) + "/." + TemporaryStem(NameOf(target)) + kTemporaryMark + RandomLetters();
}

bool IsTemporaryName(const std::string& name)
{
    const std::size_t mark = name.rfind(kTemporaryMark);
    return name.size() > 1 && name.front() == '.' && mark != std::string::npos &&
           name.size() == mark + std::strlen(kTemporaryMark) + kRandomLetters;
}

bool Lock(int fd)
{
    return flock(fd, LOCK_EX | LOCK_NB) == 0;
}

// Whether another holds the lock of fd. A file system without locks holds none: there a new file goes
// unlocked, and no leftover is removed either.
bool HeldByAnother(int fd)
{
    return !Lock(fd) && errno == EWOULDBLOCK;
}

// Removes name from the folder open as folderFd when it is the saver's, no save holds it, and it is
// still the file that was locked.
void RemoveIfLeft(int folderFd, const char* name)
{
    const int fd = openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat open {};
    struct stat named {};
    if (fstat(fd, &open) == 0 && S_ISREG(open.st_mode) && open.st_uid == geteuid() && Lock(fd) &&
        fstatat(folderFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == open.st_dev &&
        named.st_ino == open.st_ino)
        unlinkat(folderFd, name, 0);
    close(fd);
}

}  // namespace

void RemoveLeftTemporaries(const std::string& folder)
{
    DIR* entries = opendir(folder.c_str());
    if (entries == nullptr) return;
    while (const dirent* entry = readdir(entries)) {
        if (IsTemporaryName(entry->d_name)) RemoveIfLeft(dirfd(entries), entry->d_name);
    }
    closedir(entries);
}

NewFile::~NewFile()
{
    if (!name_.empty()) unlink(name_.c_str());
    if (fd_ >= 0) close(fd_);
}

int NewFile::Open(const std::string& target)
{
    // Only its entry under /proc lets an unprivileged user link an unnamed file.
    if (access(kOwnFiles, X_OK) == 0) {
        fd_ = open(FolderOf(target).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, kNewFileMode);
        if (fd_ >= 0) return HeldByAnother(fd_) ? EBUSY : 0;
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
    }
    return OpenNamed(target);
}

// A name another save took first, or one whose leftover was removed between its making and its lock,
// is given up for another.
int NewFile::OpenNamed(const std::string& target)
{
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        std::string name = TemporaryName(target);
        const int fd = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return errno;
        struct stat st {};
        if (HeldByAnother(fd)) {  // a removal of leftovers that will remove it
            close(fd);
            continue;
        }
        if (fstat(fd, &st) != 0) {
            const int error = errno;
            unlink(name.c_str());
            close(fd);
            return error;
        }
        if (st.st_nlink > 0) {
            fd_ = fd;
            name_ = std::move(name);
            return 0;
        }
        close(fd);  // removed as a leftover before it was locked
    }
    return EEXIST;
}

int NewFile::LinkUnderTemporaryName(const std::string& target)
{
    const std::string self = kOwnFiles + std::to_string(fd_);
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        std::string name = TemporaryName(target);
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            name_ = std::move(name);
            return 0;
        }
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

int NewFile::Place(const std::string& target, bool replacing, bool flushFolder)
{
    if (name_.empty() && !replacing) {
        const std::string self = kOwnFiles + std::to_string(fd_);
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) != 0) return errno;
    } else {
        if (name_.empty()) {
            if (const int error = LinkUnderTemporaryName(target); error != 0) return error;
        }
        if (rename(name_.c_str(), target.c_str()) != 0) return errno;
        name_.clear();
    }
    placed_ = true;
    return flushFolder ? SyncFolderAt(FolderOf(target)) : 0;
}

int NewFile::Close()
{
    return close(std::exchange(fd_, -1)) == 0 ? 0 : errno;
}

}  // namespace orvo
