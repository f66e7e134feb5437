// Reading folders entry by entry without following links to folders, and telling fifos and devices
// from files without opening them: the operating-system side of the collection walk.
#include "folder_entries.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvo {

namespace {

// Opens folders as directory streams, lists their names, and classifies or reads entries relative
// to the open descriptor. A child is opened through its parent's stream, so that must happen
// before Park closes the parent. Resume then reopens the parent through the ".." of a child that
// is still open, and checks it against the identity stored at the first opening. A failure is kept
// in error_, which ends the listing.
constexpr int kFolderOpenFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

FolderIdentity IdentityOf(const struct stat& st)
{
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

EntryInfo InfoOf(const struct stat& st)
{
    if (S_ISDIR(st.st_mode)) return {EntryKind::Folder, 0, IdentityOf(st)};
    if (S_ISREG(st.st_mode)) return {EntryKind::File, 0, {}};
    return {EntryKind::Special, 0, {}};
}

EntryInfo FailedWith(int errorNumber)
{
    return {EntryKind::Failed, errorNumber, {}};
}

bool IsDotOrDotDot(const char* name)
{
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

DIR* AsDir(void* dir)
{
    return static_cast<DIR*>(dir);
}

// The folder open as fd as a DIR, with its identity; nullptr with error set where it fails. The
// descriptor is the DIR's from then on, or closed.
DIR* AdoptFolder(int fd, FolderIdentity& identity, int& error)
{
    if (fd < 0) {
        error = errno;
        return nullptr;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        error = errno;
        close(fd);
        return nullptr;
    }
    identity = IdentityOf(st);
    DIR* dir = fdopendir(fd);
    if (dir == nullptr) {
        // Saved before close, which may overwrite errno. A failed fdopendir leaves the descriptor
        // with the caller, so it is closed here.
        error = errno;
        close(fd);
    }
    return dir;
}

}  // namespace

OpenFolder::OpenFolder(const std::string& path)
{
    // A starting path may itself be a link to a folder; children opened by name below may not.
    dir_ = AdoptFolder(open(path.c_str(), (kFolderOpenFlags & ~O_NOFOLLOW)), identity_, error_);
}

OpenFolder::OpenFolder(const OpenFolder& parent, const std::string& name)
{
    if (parent.dir_ == nullptr) {
        error_ = EBADF;
        return;
    }
    dir_ = AdoptFolder(openat(dirfd(AsDir(parent.dir_)), name.c_str(), kFolderOpenFlags), identity_, error_);
}

OpenFolder::~OpenFolder()
{
    if (dir_ != nullptr) closedir(AsDir(dir_));
}

std::optional<std::string> OpenFolder::NextName()
{
    if (dir_ == nullptr || error_ != 0) return std::nullopt;
    for (;;) {
        // readdir returns null both at the end and on failure; just errno tells them apart, so it
        // is cleared before each call. At the end error_ thus stays 0.
        errno = 0;
        const dirent* entry = readdir(AsDir(dir_));
        if (entry == nullptr) {
            error_ = errno;
            return std::nullopt;
        }
        if (!IsDotOrDotDot(entry->d_name)) return std::string(entry->d_name);
    }
}

EntryInfo OpenFolder::Look(const std::string& name) const
{
    if (dir_ == nullptr) return FailedWith(EBADF);
    const int fd = dirfd(AsDir(dir_));
    struct stat st {};
    if (fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return FailedWith(errno);
    if (!S_ISLNK(st.st_mode)) return InfoOf(st);
    // The entry is a link, so this second look follows it. A link to a file counts as the file,
    // one to a folder becomes FolderLink, and a dangling one fails with ENOENT.
    if (fstatat(fd, name.c_str(), &st, 0) != 0) return FailedWith(errno);
    const EntryInfo target = InfoOf(st);
    return target.kind == EntryKind::Folder ? EntryInfo{EntryKind::FolderLink, 0, {}} : target;
}

ReadResult OpenFolder::ReadEntry(const std::string& name, std::size_t maxBytes,
                                 const ReadPolicy& policy) const
{
    if (dir_ == nullptr) {
        ReadResult closed;
        closed.status = ReadStatus::Failed;
        closed.file = FileResultOf(EBADF);
        return closed;
    }
    return ReadFileBoundedAt(dirfd(AsDir(dir_)), name, maxBytes, policy);
}

void OpenFolder::Park()
{
    if (dir_ == nullptr || parked_) return;
    // The position has to be taken while the stream is still open.
    position_ = telldir(AsDir(dir_));
    closedir(AsDir(dir_));
    dir_ = nullptr;
    parked_ = true;
}

void OpenFolder::Resume(const OpenFolder& child)
{
    if (!parked_) return;
    // Cleared before anything can fail, so a failed Resume is not tried again and the folder stays
    // closed with error_ set.
    parked_ = false;
    if (child.dir_ == nullptr) {
        error_ = EBADF;
        return;
    }
    FolderIdentity found;
    dir_ = AdoptFolder(openat(dirfd(AsDir(child.dir_)), "..", kFolderOpenFlags), found, error_);
    if (dir_ == nullptr) return;
    // If the child was moved meanwhile, its ".." is a different folder; going on there would list
    // the wrong entries.
    if (found != identity_) {
        closedir(AsDir(dir_));
        dir_ = nullptr;
        error_ = ENOENT;
        return;
    }
    seekdir(AsDir(dir_), position_);
}

EntryInfo LookAtPath(const std::string& path)
{
    struct stat st {};
    // Follows links, so a link to a folder is reported as Folder here, never as FolderLink.
    if (stat(path.c_str(), &st) != 0) return FailedWith(errno);
    return InfoOf(st);
}

}  // namespace orvo
