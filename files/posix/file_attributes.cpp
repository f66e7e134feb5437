// Owner, group and extended attributes of a replaced file, through the xattr calls of Linux.
#include "file_attributes.h"

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <map>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace orvo {

namespace {

constexpr int kAttributeTries = 3;  // an attribute that keeps growing while it is read is a failure

using Attributes = std::map<std::string, std::vector<char>>;

// Gives the new file fd the owner and group of the old one; false where the user may not.
bool KeepOwner(int fd, const struct stat& old)
{
    struct stat st {};
    if (fstat(fd, &st) != 0) return false;
    if (st.st_uid == old.st_uid && st.st_gid == old.st_gid) return true;
    return fchown(fd, old.st_uid, old.st_gid) == 0;
}

// Calls read(buffer, size) as the attribute calls want it: once for the size, then for the bytes, again
// while the bytes grow in between.
template <typename Read> int ReadSized(Read read, std::vector<char>& out)
{
    for (int attempt = 0; attempt < kAttributeTries; ++attempt) {
        const ssize_t size = read(nullptr, 0);
        if (size <= 0) {
            out.clear();
            return size == 0 ? 0 : errno;
        }
        out.resize(static_cast<std::size_t>(size));
        const ssize_t got = read(out.data(), out.size());
        if (got >= 0) {
            out.resize(static_cast<std::size_t>(got));
            return 0;
        }
        if (errno != ERANGE) return errno;
    }
    return ERANGE;
}

// The extended attributes of a file through list(buffer, size) and get(name, buffer, size); none
// where the file system has none.
template <typename List, typename Get> int ReadAttributes(List list, Get get, Attributes& out)
{
    std::vector<char> names;
    if (const int error = ReadSized(list, names); error != 0) return error == ENOTSUP ? 0 : error;
    // The list holds zero-terminated names one after the other.
    for (std::size_t at = 0; at < names.size();) {
        const std::string name(names.data() + at, strnlen(names.data() + at, names.size() - at));
        at += name.size() + 1;
        const auto read = [&](char* buffer, std::size_t size) { return get(name.c_str(), buffer, size); };
        const int error = ReadSized(read, out[name]);
        if (error == ENODATA)
            out.erase(name);  // removed meanwhile
        else if (error != 0)
            return error;
    }
    return 0;
}

// Gives the new file fd exactly the extended attributes of the file at path, ACLs among them; false
// where one cannot be read or set.
bool KeepAttributes(const std::string& path, int fd)
{
    Attributes old;
    Attributes now;
    const int readOld =
        ReadAttributes([&](char* buffer, std::size_t size) { return llistxattr(path.c_str(), buffer, size); },
                       [&](const char* name, char* buffer, std::size_t size) {
                           return lgetxattr(path.c_str(), name, buffer, size);
                       },
                       old);
    const int readNow = ReadAttributes(
        [&](char* buffer, std::size_t size) { return flistxattr(fd, buffer, size); },
        [&](const char* name, char* buffer, std::size_t size) { return fgetxattr(fd, name, buffer, size); },
        now);
    if (readOld != 0 || readNow != 0) return false;
    for (const auto& [name, value] : old) {
        const auto same = now.find(name);
        if (same != now.end() && same->second == value) continue;
        if (fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0) return false;
    }
    for (const auto& [name, value] : now)
        if (old.count(name) == 0 && fremovexattr(fd, name.c_str()) != 0) return false;
    return true;
}

}  // namespace

bool TakeOverAttributes(int fd, const std::string& oldPath, const struct stat& old)
{
    return KeepOwner(fd, old) && KeepAttributes(oldPath, fd);
}

}  // namespace orvo
