// Whether two names stand for one file on Windows: the same volume serial number and file index.
#include "same_file.h"

#include "win32_file.h"

namespace orvo {

namespace {

bool IdentityOf(const std::string& path, BY_HANDLE_FILE_INFORMATION& info)
{
    int error = 0;
    const Handle file =
        OpenPath(path, FILE_READ_ATTRIBUTES, kLookSharing, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, error);
    return file.valid() && GetFileInformationByHandle(file.get(), &info);
}

}  // namespace

bool IsSameFile(const std::string& a, const std::string& b)
{
    BY_HANDLE_FILE_INFORMATION first{};
    BY_HANDLE_FILE_INFORMATION second{};
    return IdentityOf(a, first) && IdentityOf(b, second) &&
           first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh && first.nFileIndexLow == second.nFileIndexLow;
}

}  // namespace orvo
