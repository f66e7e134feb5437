// Bounded reading and safe replacement of files on Windows: a new file beside the old one, flushed and put
// in its place by ReplaceFileW (which keeps the old file's attributes and security), or a careful write in
// place where the replace is refused.
#include "safe_file.h"

#include "win32_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <thread>
#include <utility>

namespace orvo {

namespace {

constexpr std::size_t kReadChunk = 65536;
constexpr DWORD kMaxCall = 1U << 30;  // the most bytes one ReadFile or WriteFile is asked for
constexpr std::size_t kMaxTempStem = 200;
constexpr std::chrono::milliseconds kPipePause{2};
// Readers may share a file being read, writers may not: nobody changes it under the read.
constexpr DWORD kReadSharing = FILE_SHARE_READ;
// Looking at a file shares everything, so that a file open elsewhere can still be examined.
constexpr DWORD kLookSharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// What a replaced file keeps of its old attributes besides its security.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                  FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

using Bytes = std::span<const std::uint8_t>;
using Clock = std::chrono::steady_clock;

ReadResult ReadEnded(ReadStatus status, int errorNumber = 0)
{
    ReadResult result;
    result.status = status;
    result.file = FileResultOf(errorNumber);
    return result;
}

DWORD CallSize(std::size_t size)
{
    return static_cast<DWORD>(std::min<std::size_t>(size, kMaxCall));
}

// Whether the path names a folder; a folder cannot be opened as a file, and says so with EISDIR.
bool IsFolder(const std::string& path)
{
    std::wstring wide;
    if (ToWidePath(path, wide) != 0) return false;
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The error of a failed open, EISDIR for a folder.
int OpenError(const std::string& path, int error)
{
    return error == EACCES && IsFolder(path) ? EISDIR : error;
}

// Waits until a pipe has bytes or has ended; ETIMEDOUT when it stays silent for wait.
int AwaitPipe(HANDLE pipe, std::chrono::milliseconds wait)
{
    const Clock::time_point deadline = Clock::now() + wait;
    for (;;) {
        DWORD available = 0;
        if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr)) {
            const DWORD error = GetLastError();
            return error == ERROR_BROKEN_PIPE ? 0 : ErrnoOf(error);
        }
        if (available > 0) return 0;
        if (Clock::now() >= deadline) return ETIMEDOUT;
        std::this_thread::sleep_for(kPipePause);
    }
}

// Reads the handle into data until its end or until limit bytes are in, growing the buffer as bytes come,
// never beyond limit. A pipe that pauses longer than idleWait fails.
int ReadUpTo(HANDLE file, std::size_t limit, std::size_t expected, bool pipe,
             std::chrono::milliseconds idleWait, std::vector<std::uint8_t>& data)
{
    std::size_t filled = 0;
    while (filled < limit) {
        if (filled == data.size()) {
            const std::size_t step = filled == 0 ? expected : std::max(filled, kReadChunk);
            data.reserve(filled + std::min(step, limit - filled));
            data.resize(filled + std::min(step, limit - filled));
        }
        if (pipe)
            if (const int error = AwaitPipe(file, idleWait); error != 0) return error;
        DWORD got = 0;
        if (!ReadFile(file, data.data() + filled, CallSize(data.size() - filled), &got, nullptr)) {
            const DWORD error = GetLastError();
            if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) break;
            return ErrnoOf(error);
        }
        if (got == 0) break;
        filled += got;
    }
    data.resize(filled);
    return 0;
}

ReadResult ReadOpenFile(HANDLE file, std::size_t maxBytes, const ReadPolicy& policy)
{
    const DWORD type = GetFileType(file);
    const bool regular = type == FILE_TYPE_DISK;
    if (!regular && !policy.streams) return ReadEnded(ReadStatus::NotRegular);
    LARGE_INTEGER size{};
    if (regular && !GetFileSizeEx(file, &size)) return ReadEnded(ReadStatus::Failed, LastErrno());
    const bool large = regular && static_cast<std::uint64_t>(size.QuadPart) > maxBytes;
    if (large && !policy.headOnly) return ReadEnded(ReadStatus::TooLarge);
    const std::size_t limit = policy.headOnly ? maxBytes : maxBytes + 1;
    std::size_t expected = kReadChunk;
    if (regular) expected = large ? maxBytes : static_cast<std::size_t>(size.QuadPart) + 1;
    ReadResult result;
    const bool pipe = type == FILE_TYPE_PIPE;
    if (const int error = ReadUpTo(file, limit, expected, pipe, policy.idleWait, result.bytes); error != 0)
        return ReadEnded(ReadStatus::Failed, error);
    if (result.bytes.size() > maxBytes) return ReadEnded(ReadStatus::TooLarge);
    return result;
}

int WriteAll(HANDLE file, Bytes bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, CallSize(bytes.size() - done), &written, nullptr))
            return LastErrno();
        if (written == 0) return EIO;
        done += written;
    }
    return 0;
}

std::string FolderOf(const std::string& path)
{
    const auto slash = path.find_last_of("/\\");
    if (slash == std::string::npos) return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : ".";
    return path.substr(0, slash == 0 ? 1 : slash);
}

std::string NameOf(const std::string& path)
{
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A hidden name beside the target that no other save uses: process, time and a counter.
std::string TempName(const std::string& target)
{
    static std::atomic<unsigned> counter{0};
    const std::string stem = NameOf(target).substr(0, kMaxTempStem);
    return FolderOf(target) + "/." + stem + "." + std::to_string(GetCurrentProcessId()) + "-" +
           std::to_string(GetTickCount64()) + "-" + std::to_string(counter++) + ".orvo-save";
}

// The new file beside the target until it takes the target's place; removed when it does not.
class NewFile {
public:
    NewFile() = default;
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile()
    {
        file_.Close();
        if (!wide_.empty()) DeleteFileW(wide_.c_str());
    }

    int Open(const std::string& target)
    {
        std::wstring wide;
        if (const int error = ToWidePath(TempName(target), wide); error != 0) return error;
        file_ = Handle(
            CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file_.valid()) return LastErrno();
        wide_ = std::move(wide);
        return 0;
    }

    // Writes the bytes, flushes them to disk and closes the file.
    int Complete(Bytes bytes)
    {
        if (const int error = WriteAll(file_.get(), bytes); error != 0) return error;
        if (!FlushFileBuffers(file_.get())) return LastErrno();
        return file_.Close();
    }

    // Gives the complete file the name of a target that does not exist; one that appeared meanwhile is
    // not overwritten.
    int PlaceNew(const std::wstring& target)
    {
        if (!MoveFileExW(wide_.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) return LastErrno();
        wide_.clear();
        return 0;
    }

    // Puts the complete file in the place of an existing target, which keeps its attributes and security;
    // the system's error code where the replace is refused.
    DWORD PlaceOver(const std::wstring& target)
    {
        if (!ReplaceFileW(target.c_str(), wide_.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                          nullptr))
            return GetLastError();
        wide_.clear();
        return ERROR_SUCCESS;
    }

private:
    Handle file_;
    std::wstring wide_;  // the file's name while it is beside the target
};

int CreateNew(const std::string& target, const std::wstring& wideTarget, Bytes bytes)
{
    NewFile file;
    if (const int error = file.Open(target); error != 0) return error;
    if (const int error = file.Complete(bytes); error != 0) return error;
    return file.PlaceNew(wideTarget);
}

// Errors after which the file may still be written in place: the folder or the replace is refused, or the
// target is open elsewhere in a way that forbids replacing it but perhaps not writing it.
bool IsRefusal(DWORD error)
{
    return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ||
           error == ERROR_UNABLE_TO_REMOVE_REPLACED || error == ERROR_UNABLE_TO_MOVE_REPLACEMENT;
}

struct Attempt {
    int error = 0;
    bool refused = false;
};

Attempt TryReplace(const std::string& target, const std::wstring& wideTarget, Bytes bytes)
{
    NewFile file;
    if (const int error = file.Open(target); error != 0) return {error, error == EACCES};
    if (const int error = file.Complete(bytes); error != 0) return {error, false};
    const DWORD error = file.PlaceOver(wideTarget);
    return {ErrnoOf(error), IsRefusal(error)};
}

int RewriteFromStart(HANDLE file, Bytes bytes)
{
    LARGE_INTEGER start{};
    if (!SetFilePointerEx(file, start, nullptr, FILE_BEGIN)) return LastErrno();
    return WriteAll(file, bytes);
}

int CutAt(HANDLE file, std::uint64_t size)
{
    LARGE_INTEGER at{};
    at.QuadPart = static_cast<LONGLONG>(size);
    if (!SetFilePointerEx(file, at, nullptr, FILE_BEGIN) || !SetEndOfFile(file)) return LastErrno();
    return 0;
}

// Puts the old bytes and length back after a failed overwrite, as far as it goes.
void PutBack(HANDLE file, Bytes covered, std::uint64_t oldSize)
{
    if (RewriteFromStart(file, covered) == 0 && CutAt(file, oldSize) == 0) FlushFileBuffers(file);
}

// Overwrites an open file, holding the old bytes the new ones cover and putting them back on any failure;
// the file is cut to its new length only once the new bytes are on disk.
int Overwrite(HANDLE file, Bytes bytes)
{
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size)) return LastErrno();
    const auto oldSize = static_cast<std::uint64_t>(size.QuadPart);
    const bool shrinks = oldSize > bytes.size();
    const std::size_t coveredSize = shrinks ? bytes.size() : static_cast<std::size_t>(oldSize);
    std::vector<std::uint8_t> covered;
    if (const int error = ReadUpTo(file, coveredSize, coveredSize, false, kStreamIdleWait, covered);
        error != 0)
        return error;
    int error = RewriteFromStart(file, bytes);
    if (error == 0 && !FlushFileBuffers(file)) error = LastErrno();
    if (error == 0 && shrinks) error = CutAt(file, bytes.size());
    if (error != 0) {
        PutBack(file, covered, oldSize);
        return error;
    }
    return shrinks && !FlushFileBuffers(file) ? LastErrno() : 0;
}

int WriteInPlace(const std::string& target, Bytes bytes)
{
    int error = 0;
    Handle file = OpenPath(target, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING, 0, error);
    if (!file.valid()) return error;
    error = Overwrite(file.get(), bytes);
    const int closed = file.Close();
    return error != 0 ? error : closed;
}

// A device or pipe is written where it stands.
int WriteToStream(HANDLE stream, Bytes bytes)
{
    return WriteAll(stream, bytes);
}

// What the existing target is: its kind and number of names, found without holding it from others.
struct Existing {
    DWORD type = FILE_TYPE_UNKNOWN;
    DWORD links = 1;
    DWORD attributes = 0;
    bool readOnly = false;
    bool replaceable = true;  // false while someone holds it without sharing its deletion
};

int Examine(const std::string& target, Handle& file, Existing& existing)
{
    int error = 0;
    file = OpenPath(target, GENERIC_READ, kLookSharing, OPEN_EXISTING, 0, error);
    if (!file.valid()) return OpenError(target, error);
    existing.type = GetFileType(file.get());
    BY_HANDLE_FILE_INFORMATION info{};
    if (existing.type == FILE_TYPE_DISK) {
        if (!GetFileInformationByHandle(file.get(), &info)) return LastErrno();
        existing.links = info.nNumberOfLinks;
        existing.attributes = info.dwFileAttributes & kKeptAttributes;
        existing.readOnly = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
        // Asked before the replace, which would otherwise fail half-way on some systems and leave a name
        // behind.
        const Handle deletable = OpenPath(target, DELETE, kLookSharing, OPEN_EXISTING, 0, error);
        existing.replaceable = deletable.valid();
    }
    return 0;
}

// ReplaceFileW gives the new file the old one's attributes; where the system's replace does not (Wine), they
// are given here, so that a hidden or archived dump stays so.
void KeepAttributes(const std::wstring& target, DWORD attributes)
{
    const DWORD now = GetFileAttributesW(target.c_str());
    if (now != INVALID_FILE_ATTRIBUTES && (now & kKeptAttributes) != attributes)
        SetFileAttributesW(target.c_str(), (now & ~kKeptAttributes) | attributes);
}

int ReplaceExisting(const std::string& target, const std::wstring& wideTarget, Bytes bytes,
                    const Existing& existing)
{
    if (existing.links > 1 || !existing.replaceable) return WriteInPlace(target, bytes);
    const Attempt attempt = TryReplace(target, wideTarget, bytes);
    if (attempt.refused) return WriteInPlace(target, bytes);
    if (attempt.error == 0) KeepAttributes(wideTarget, existing.attributes);
    return attempt.error;
}

int Save(const std::string& target, Bytes bytes)
{
    std::wstring wideTarget;
    if (const int error = ToWidePath(target, wideTarget); error != 0) return error;
    if (GetFileAttributesW(wideTarget.c_str()) == INVALID_FILE_ATTRIBUTES) {
        const int error = LastErrno();
        return error == ENOENT ? CreateNew(target, wideTarget, bytes) : error;
    }
    Handle file;
    Existing existing;
    if (const int error = Examine(target, file, existing); error != 0) return error;
    if (existing.type != FILE_TYPE_DISK) {
        file.Close();
        int error = 0;
        Handle stream = OpenPath(target, GENERIC_WRITE, kLookSharing, OPEN_EXISTING, 0, error);
        return stream.valid() ? WriteToStream(stream.get(), bytes) : error;
    }
    file.Close();
    if (existing.readOnly) return EACCES;
    return ReplaceExisting(target, wideTarget, bytes, existing);
}

}  // namespace

FileResult WriteFileSafely(const std::string& path, std::span<const std::uint8_t> bytes)
{
    return FileResultOf(Save(path, bytes));
}

ReadResult ReadFileBounded(const std::string& path, std::size_t maxBytes, const ReadPolicy& policy)
{
    int error = 0;
    Handle file = OpenPath(path, GENERIC_READ, kReadSharing, OPEN_EXISTING, 0, error);
    if (!file.valid()) return ReadEnded(ReadStatus::Failed, OpenError(path, error));
    ReadResult result = ReadOpenFile(file.get(), maxBytes, policy);
    if (const int closed = file.Close(); closed != 0 && result.status == ReadStatus::Ok)
        return ReadEnded(ReadStatus::Failed, closed);
    return result;
}

FileResult ProbeRegularFile(const std::string& path)
{
    int error = 0;
    Handle file =
        OpenPath(path, FILE_READ_ATTRIBUTES, kLookSharing, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, error);
    if (!file.valid()) return FileResultOf(error);
    BY_HANDLE_FILE_INFORMATION info{};
    const DWORD type = GetFileType(file.get());
    if (type == FILE_TYPE_DISK && !GetFileInformationByHandle(file.get(), &info))
        return FileResultOf(LastErrno());
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return FileResultOf(EISDIR);
    if (type != FILE_TYPE_DISK) return FileResult{FileError::NotAFile, 0};
    return {};
}

}  // namespace orvo
