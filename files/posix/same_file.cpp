// Whether two names stand for one file: the same device and inode.
#include "same_file.h"

#include <sys/stat.h>

namespace orvo {

bool IsSameFile(const std::string& a, const std::string& b)
{
    struct stat first {};
    struct stat second {};
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

}  // namespace orvo
