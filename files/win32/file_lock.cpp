// An advisory lock on a file for the length of a read-modify-write, through LockFileEx.
#include "file_lock.h"

#include "safe_file.h"
#include "win32_file.h"

#include <cerrno>
#include <io.h>
#include <thread>

namespace orvo {

namespace {

constexpr std::chrono::milliseconds kRetryPause{2};
// Windows locks keep every other handle from the bytes they cover, the holder's own reads included; the
// lock therefore covers one byte far beyond any dump, which only other lockers ask for.
constexpr DWORD kLockOffsetLow = 0xFFFFFFFEU;
constexpr DWORD kLockOffsetHigh = 0x7FFFFFFFU;
constexpr DWORD kLockLength = 1;

using Clock = std::chrono::steady_clock;

int LockUntil(HANDLE file, Clock::time_point deadline)
{
    for (;;) {
        OVERLAPPED at{};
        at.Offset = kLockOffsetLow;
        at.OffsetHigh = kLockOffsetHigh;
        if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, kLockLength, 0, &at))
            return 0;
        const DWORD error = GetLastError();
        if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING) return ErrnoOf(error);
        if (Clock::now() >= deadline) return ETIMEDOUT;
        std::this_thread::sleep_for(kRetryPause);
    }
}

// Whether path still names the file open as file: same volume, same file index. A name that has gone is no
// error (the lock is then sought again and the open reports it); any other failed look is, as on POSIX.
struct NameCheck {
    int error = 0;
    bool named = false;
};

NameCheck CheckStillNamed(HANDLE file, const std::string& path)
{
    BY_HANDLE_FILE_INFORMATION open{};
    if (!GetFileInformationByHandle(file, &open)) return {ErrnoOf(GetLastError()), false};
    int error = 0;
    const Handle named = OpenPath(path, FILE_READ_ATTRIBUTES, kLookSharing, OPEN_EXISTING, 0, error);
    if (!named.valid()) return {error == ENOENT ? 0 : error, false};
    BY_HANDLE_FILE_INFORMATION now{};
    if (!GetFileInformationByHandle(named.get(), &now)) return {ErrnoOf(GetLastError()), false};
    return {0, open.dwVolumeSerialNumber == now.dwVolumeSerialNumber &&
                   open.nFileIndexHigh == now.nFileIndexHigh && open.nFileIndexLow == now.nFileIndexLow};
}

}  // namespace

// As on POSIX, a holder may have replaced the file meanwhile: the lock is then taken again on the file the
// name stands for now. The handle is kept as a C runtime descriptor, whose closing closes it.
FileLock::FileLock(const std::string& path, std::chrono::milliseconds wait)
{
    const Clock::time_point deadline = Clock::now() + wait;
    for (;;) {
        Handle file = OpenPath(path, GENERIC_READ, kLookSharing, OPEN_EXISTING, 0, error_);
        if (!file.valid()) return;
        error_ = LockUntil(file.get(), deadline);
        const NameCheck check = error_ == 0 ? CheckStillNamed(file.get(), path) : NameCheck{};
        if (error_ == 0) error_ = check.error;
        if (error_ == 0 && check.named) {
            fd_ = _open_osfhandle(reinterpret_cast<intptr_t>(file.get()), 0);
            if (fd_ < 0) {
                error_ = EMFILE;
                return;
            }
            file.Release();
            return;
        }
        file.Close();
        if (error_ == 0 && Clock::now() >= deadline) error_ = ETIMEDOUT;
        if (error_ != 0) return;
    }
}

FileLock::~FileLock()
{
    if (fd_ >= 0) _close(fd_);  // closing the handle lets the lock go
}

// The system follows the path's links as it opens it: the lock is on the file the writer will write.
FileResult WriteFileLocked(const std::string& path, std::span<const std::uint8_t> bytes,
                           std::chrono::milliseconds wait)
{
    int error = 0;
    const Handle file = OpenPath(path, FILE_READ_ATTRIBUTES, kLookSharing, OPEN_EXISTING, 0, error);
    // A folder does not open without backup semantics.
    if (!file.valid() || GetFileType(file.get()) != FILE_TYPE_DISK) return WriteFileSafely(path, bytes);
    const FileLock lock(path, wait);
    if (lock.error() == ETIMEDOUT) return FileResultOf(ETIMEDOUT);
    return WriteFileSafely(path, bytes);
}

}  // namespace orvo
