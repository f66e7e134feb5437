// The final links of a path, followed as the kernel follows them in shared folders.
#include "final_link.h"

#include "file_io.h"

#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace orvo {

namespace {

constexpr int kMaxLinkHops = 40;          // as the kernel's own limit on nested symbolic links
constexpr long kProcFileSystem = 0x9fa0;  // the f_type of /proc (PROC_SUPER_MAGIC)
constexpr mode_t kSharedFolder = S_ISVTX | S_IWOTH;

// The kernel's rule for links in sticky, world-writable folders (fs.protected_symlinks).
bool MayFollow(const struct stat& link, const struct stat& folder)
{
    if ((folder.st_mode & kSharedFolder) != kSharedFolder) return true;
    return link.st_uid == geteuid() || link.st_uid == folder.st_uid;
}

bool LiesInProc(const std::string& path)
{
    struct statfs fs {};
    return statfs(FolderOf(path).c_str(), &fs) == 0 && fs.f_type == kProcFileSystem;
}

// A link of /proc that leads to no file of a file system: it names one of the process's own open
// pipes, terminals or devices, which only the kernel itself can follow.
bool IsOwnStream(const std::string& path)
{
    struct stat st {};
    return LiesInProc(path) && stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

FinalPath Refused(FileResult result)
{
    return FinalPath{result, {}, false};
}

}  // namespace

FinalPath FollowFinalLinks(const std::string& path)
{
    std::string current = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat link {};
        if (lstat(current.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
            return FinalPath{{}, current, false};
        struct stat folder {};
        if (stat(FolderOf(current).c_str(), &folder) != 0) return Refused(FileResultOf(errno));
        if (!MayFollow(link, folder)) return Refused(FileResultOf(FileError::PlantedLink, EACCES));
        if (IsOwnStream(current)) return FinalPath{{}, current, true};
        std::string target(PATH_MAX, '\0');
        const ssize_t length = readlink(current.c_str(), target.data(), target.size());
        if (length < 0) return Refused(FileResultOf(errno));
        if (static_cast<std::size_t>(length) == target.size()) return Refused(FileResultOf(ENAMETOOLONG));
        target.resize(static_cast<std::size_t>(length));
        current = !target.empty() && target.front() == '/' ? target : FolderOf(current) + "/" + target;
    }
    return Refused(FileResultOf(ELOOP));
}

}  // namespace orvo
