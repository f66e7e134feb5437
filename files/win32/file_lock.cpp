// The file lock's system calls on Windows, through LockFileEx.
#include "file_lock.h"

#include "lock_steps.h"
#include "safe_file.h"
#include "win32_file.h"

#include <cerrno>
#include <io.h>

namespace orvo {

namespace {

// Windows locks keep every other handle from the bytes they cover, the holder's own reads included; the
// lock therefore covers one byte far beyond any dump, which only other lockers ask for.
constexpr DWORD kLockOffsetLow = 0xFFFFFFFEU;
constexpr DWORD kLockOffsetHigh = 0x7FFFFFFFU;
constexpr DWORD kLockLength = 1;

HANDLE HandleOf(int fd)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

// The system follows the path's links as it opens it: the lock is on the file the writer will write.
class Win32LockedWrite final : public LockedWriteSteps {
public:
    explicit Win32LockedWrite(const std::string& path) : path_(path) {}

    // A folder does not open without backup semantics.
    LockedWriteFacts Examine() override
    {
        int error = 0;
        const Handle file = OpenPath(path_, FILE_READ_ATTRIBUTES, kLookSharing, OPEN_EXISTING, 0, error);
        return {file.valid() && GetFileType(file.get()) == FILE_TYPE_DISK, path_};
    }

    FileResult Write(std::span<const std::uint8_t> bytes) override { return WriteFileSafely(path_, bytes); }

private:
    std::string path_;
};

}  // namespace

// The handle is kept as a C runtime descriptor, whose closing closes it.
LockOpen OpenToLock(const std::string& path)
{
    int error = 0;
    Handle file = OpenPath(path, GENERIC_READ, kLookSharing, OPEN_EXISTING, 0, error);
    if (!file.valid()) return {-1, error};
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file.get()), 0);
    if (fd < 0) return {-1, EMFILE};
    file.Release();
    return {fd, 0};
}

LockTry TryLock(int fd)
{
    OVERLAPPED at{};
    at.Offset = kLockOffsetLow;
    at.OffsetHigh = kLockOffsetHigh;
    if (LockFileEx(HandleOf(fd), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, kLockLength, 0, &at))
        return {LockAnswer::Taken, 0};
    const DWORD error = GetLastError();
    if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) return {LockAnswer::Held, 0};
    return {LockAnswer::Failed, ErrnoOf(error)};
}

// Same volume, same file index.
NameCheck CheckStillNamed(int fd, const std::string& path)
{
    BY_HANDLE_FILE_INFORMATION open{};
    if (!GetFileInformationByHandle(HandleOf(fd), &open)) return {ErrnoOf(GetLastError()), false};
    int error = 0;
    const Handle named = OpenPath(path, FILE_READ_ATTRIBUTES, kLookSharing, OPEN_EXISTING, 0, error);
    if (!named.valid()) return {error == ENOENT ? 0 : error, false};
    BY_HANDLE_FILE_INFORMATION now{};
    if (!GetFileInformationByHandle(named.get(), &now)) return {ErrnoOf(GetLastError()), false};
    return {0, open.dwVolumeSerialNumber == now.dwVolumeSerialNumber &&
                   open.nFileIndexHigh == now.nFileIndexHigh && open.nFileIndexLow == now.nFileIndexLow};
}

void CloseLocked(int fd)
{
    _close(fd);
}

FileResult WriteFileLocked(const std::string& path, std::span<const std::uint8_t> bytes,
                           std::chrono::milliseconds wait)
{
    Win32LockedWrite steps(path);
    return RunLockedWrite(steps, bytes, wait);
}

}  // namespace orvo
