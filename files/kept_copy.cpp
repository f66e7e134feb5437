// Copies of files written in place, kept in the user's private state folder.
#include "kept_copy.h"

#include "file_io.h"
#include "kept_copy_file.h"
#include "kept_copy_name.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace orvo {

namespace {

constexpr mode_t kPrivateFolder = 0700;
constexpr mode_t kOthersBits = 077;
constexpr std::size_t kCopyChunk = 65536;
constexpr char kProgramFolder[] = "/orvo";

// "" where neither variable names an absolute folder.
std::string StateHome()
{
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/') return state;
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/state";
    return {};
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

// Makes the state folder where it is missing, and private where it is the user's and is not.
int PrepareStateFolder()
{
    const std::string folder = KeptCopyFolder();
    if (folder.empty()) return ENOENT;
    if (const int error = MakeFolders(folder); error != 0) return error;
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat st {};
    int error = fstat(fd, &st) == 0 ? 0 : errno;
    if (error == 0 && st.st_uid == geteuid() && (st.st_mode & kOthersBits) != 0 &&
        fchmod(fd, kPrivateFolder) != 0)
        error = errno;
    close(fd);
    return error;
}

FileIdentity IdentityOf(const struct stat& st)
{
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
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

std::string KeptCopyFolder()
{
    const std::string home = StateHome();
    return home.empty() ? home : home + kProgramFolder;
}

std::string KeptCopyOf(const std::string& path)
{
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return {};
    const std::string folder = KeptCopyFolder();
    if (folder.empty()) return {};
    DIR* entries = opendir(folder.c_str());
    if (entries == nullptr) return {};
    const FileIdentity identity = IdentityOf(st);
    std::string found;
    while (const dirent* entry = readdir(entries)) {
        if (IsKeptCopyOf(entry->d_name, identity)) found = folder + "/" + entry->d_name;
    }
    closedir(entries);
    return found;
}

int KeptCopy::Make(int fd, const std::string& name, const struct stat& old)
{
    if (const int error = PrepareStateFolder(); error != 0) return error;
    const std::string folder = KeptCopyFolder();
    RemoveLeftTemporaries(folder);
    const std::string path = folder + "/" + KeptCopyName(name, IdentityOf(old));
    if (const int error = file_.Open(path); error != 0) return error;
    size_ = old.st_size;
    if (const int error = CopyBytes(fd, file_.fd(), size_); error != 0) return error;
    if (fsync(file_.fd()) != 0) return errno;
    const int error = file_.Place(path, false);
    if (file_.placed()) path_ = path;  // named, even where the folder could not be flushed after it
    return error;
}

int KeptCopy::PutBack(int fd) const
{
    if (const int error = CopyBytes(file_.fd(), fd, size_); error != 0) return error;
    if (ftruncate(fd, size_) != 0) return errno;
    return fsync(fd) == 0 ? 0 : errno;
}

void KeptCopy::Remove()
{
    if (path_.empty()) return;
    unlink(path_.c_str());
    SyncFolderAt(KeptCopyFolder());
    path_.clear();
}

}  // namespace orvo
