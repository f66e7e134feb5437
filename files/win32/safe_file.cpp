// Bounded reading and safe replacement of files on Windows: a new file beside the old one, flushed and put
// in its place by ReplaceFileW (which keeps the old file's attributes and security), or a careful write in
// place, with a copy of the old file kept, where the replace is refused or would part hard links.
#include "safe_file.h"

#include "kept_copy.h"
#include "kept_copy_file.h"
#include "temporary_stem.h"
#include "win32_file.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>

namespace orvo {

namespace {

constexpr std::size_t kReadChunk = 65536;
constexpr DWORD kMaxCall = 1U << 30;  // the most bytes one ReadFile or WriteFile is asked for
constexpr std::chrono::milliseconds kPipePause{2};
// Readers may share a file being read, writers may not: nobody changes it under the read.
constexpr DWORD kReadSharing = FILE_SHARE_READ;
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
    const std::string stem = TemporaryStem(NameOf(target));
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

    // Writes the bytes, flushes them to disk where asked and closes the file.
    int Complete(Bytes bytes, Durability durability)
    {
        if (const int error = WriteAll(file_.get(), bytes); error != 0) return error;
        if (durability == Durability::Flushed && !FlushFileBuffers(file_.get())) return LastErrno();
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

int CreateNew(const std::string& target, const std::wstring& wideTarget, Bytes bytes, Durability durability)
{
    NewFile file;
    if (const int error = file.Open(target); error != 0) return error;
    if (const int error = file.Complete(bytes, durability); error != 0) return error;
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

Attempt TryReplace(const std::string& target, const std::wstring& wideTarget, Bytes bytes,
                   Durability durability)
{
    NewFile file;
    if (const int error = file.Open(target); error != 0) return {error, error == EACCES};
    if (const int error = file.Complete(bytes, durability); error != 0) return {error, false};
    const DWORD error = file.PlaceOver(wideTarget);
    return {ErrnoOf(error), IsRefusal(error)};
}

int RewriteFromStart(HANDLE file, Bytes bytes)
{
    LARGE_INTEGER start{};
    if (!SetFilePointerEx(file, start, nullptr, FILE_BEGIN)) return LastErrno();
    return WriteAll(file, bytes);
}

// Writes the new bytes over the open file and cuts it to their length, then flushes it.
int Overwrite(HANDLE file, Bytes bytes)
{
    if (const int error = RewriteFromStart(file, bytes); error != 0) return error;
    if (!SetEndOfFile(file) || !FlushFileBuffers(file)) return LastErrno();
    return 0;
}

// Overwrites the open file once a copy of it is on disk in the state folder, so that a save cut short at
// any moment leaves the old bytes somewhere. On a failure the old bytes are put back from the copy; where
// that fails too, the copy stays and the result names it.
FileResult OverwriteKeepingCopy(HANDLE file, Bytes bytes)
{
    KeptCopy copy;
    if (const int error = copy.Make(file); error != 0) {
        FileResult refused = FileResultOf(error);
        refused.copyRefusals = {{KeptCopyFolder(), error}};
        return refused;
    }
    const int error = Overwrite(file, bytes);
    if (error == 0) {
        copy.Remove();
        return {};
    }
    FileResult result = FileResultOf(error);
    if (copy.PutBack(file) == 0)
        copy.Remove();
    else
        result.keptCopy = copy.path();
    return result;
}

// Others may go on reading the file while it is written in place, as they could read the old one.
FileResult WriteInPlace(const std::string& target, Bytes bytes)
{
    int error = 0;
    Handle file = OpenPath(target, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING, 0, error);
    if (!file.valid()) return FileResultOf(error);
    FileResult result = OverwriteKeepingCopy(file.get(), bytes);
    if (const int closed = file.Close(); closed != 0 && result.ok()) result = FileResultOf(closed);
    return result;
}

// Whether text may go to the open stream besides a regular file: a pipe, the console, the null device.
bool TakesText(HANDLE stream, DWORD type, bool nullDevice)
{
    DWORD mode = 0;
    return type == FILE_TYPE_PIPE ||
           (type == FILE_TYPE_CHAR && (nullDevice || GetConsoleMode(stream, &mode)));
}

// Whether text is the upper-case ASCII word, in any case.
bool IsWord(std::string_view text, std::string_view word)
{
    return text.size() == word.size() &&
           std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
               return std::toupper(static_cast<unsigned char>(a)) == static_cast<unsigned char>(b);
           });
}

// The path after the device namespace's prefix (\\.\), or "" where it has none.
std::string_view InDeviceNamespace(std::string_view path)
{
    constexpr std::string_view kDevicePrefix = "\\\\.\\";
    return path.substr(0, kDevicePrefix.size()) == kDevicePrefix ? path.substr(kDevicePrefix.size()) : "";
}

// The null device, which no name in a folder can reach: "NUL" alone, or the device's own path.
bool IsNullDevice(std::string_view path)
{
    return IsWord(path, "NUL") || IsWord(InDeviceNamespace(path), "NUL");
}

// A named pipe: \\.\pipe\NAME. Examining one before writing it would take its instance, so it is opened
// once, to be written.
bool IsPipePath(std::string_view path)
{
    const std::string_view device = InDeviceNamespace(path);
    const std::size_t slash = device.find('\\');
    return slash != std::string_view::npos && slash + 1 < device.size() &&
           IsWord(device.substr(0, slash), "PIPE");
}

// A stream is written where it stands, if the destination takes it.
FileResult WriteToStream(const std::string& path, Bytes bytes, Destination destination)
{
    if (destination == Destination::FileOnly) return FileResultOf(FileError::NotAFile);
    int error = 0;
    Handle stream = OpenPath(path, GENERIC_WRITE, kLookSharing, OPEN_EXISTING, 0, error);
    if (!stream.valid()) return FileResultOf(error);
    if (!TakesText(stream.get(), GetFileType(stream.get()), IsNullDevice(path)))
        return FileResultOf(FileError::NotAFile);
    FileResult result = FileResultOf(WriteAll(stream.get(), bytes));
    if (const int closed = stream.Close(); closed != 0 && result.ok()) result = FileResultOf(closed);
    return result;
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

FileResult ReplaceExisting(const std::string& target, const std::wstring& wideTarget, Bytes bytes,
                           const Existing& existing, Durability durability)
{
    if (existing.links > 1 || !existing.replaceable) return WriteInPlace(target, bytes);
    const Attempt attempt = TryReplace(target, wideTarget, bytes, durability);
    if (attempt.refused) return WriteInPlace(target, bytes);
    if (attempt.error == 0) KeepAttributes(wideTarget, existing.attributes);
    return FileResultOf(attempt.error);
}

FileResult Save(const std::string& target, Bytes bytes, Destination destination, Durability durability)
{
    if (IsNullDevice(target)) return WriteToStream("\\\\.\\NUL", bytes, destination);
    if (IsPipePath(target)) return WriteToStream(target, bytes, destination);
    std::wstring wideTarget;
    if (const int error = ToWidePath(target, wideTarget); error != 0) return FileResultOf(error);
    if (GetFileAttributesW(wideTarget.c_str()) == INVALID_FILE_ATTRIBUTES) {
        const int error = LastErrno();
        return FileResultOf(error == ENOENT ? CreateNew(target, wideTarget, bytes, durability) : error);
    }
    Handle file;
    Existing existing;
    const int examined = Examine(target, file, existing);
    file.Close();
    if (examined != 0) return FileResultOf(examined);
    if (existing.type != FILE_TYPE_DISK) return WriteToStream(target, bytes, destination);
    if (existing.readOnly) return FileResultOf(EACCES);
    return ReplaceExisting(target, wideTarget, bytes, existing, durability);
}

}  // namespace

// Links: the system follows symbolic links and junctions as it opens the path. The rule against links
// planted in shared folders is POSIX's (sticky, world-writable folders such as /tmp); Windows has no such
// folders, and a symbolic link to a file may be made only with a privilege that an ordinary user lacks
// unless developer mode is on. PlantedLink therefore never comes from this writer.
FileResult WriteFileSafely(const std::string& path, std::span<const std::uint8_t> bytes,
                           Destination destination, Durability durability)
{
    return Save(path, bytes, destination, durability);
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

// Opened as the reader opens it: a look at the attributes alone would pass a file that another program
// holds open without sharing, which the reader then cannot open.
FileResult ProbeRegularFile(const std::string& path)
{
    int error = 0;
    Handle file =
        OpenPath(path, GENERIC_READ, kReadSharing, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, error);
    if (!file.valid()) return FileResultOf(error);
    BY_HANDLE_FILE_INFORMATION info{};
    const DWORD type = GetFileType(file.get());
    if (type == FILE_TYPE_DISK && !GetFileInformationByHandle(file.get(), &info))
        return FileResultOf(LastErrno());
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return FileResultOf(EISDIR);
    if (type != FILE_TYPE_DISK) return FileResultOf(FileError::NotAFile);
    return {};
}

// The file's volume serial number and index, its size, and its last write in the system's 100-nanosecond
// ticks (counted from 1601: a stamp is only ever compared with another).
std::optional<FileStamp> StampOfFile(const std::string& path)
{
    int error = 0;
    const Handle file =
        OpenPath(path, FILE_READ_ATTRIBUTES, kLookSharing, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, error);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!file.valid() || !GetFileInformationByHandle(file.get(), &info)) return std::nullopt;
    const auto wide = [](DWORD high, DWORD low) { return (std::uint64_t{high} << 32) | low; };
    constexpr std::uint64_t kTicksPerSecond = 10'000'000;
    constexpr std::int64_t kNanosecondsPerTick = 100;
    const std::uint64_t ticks = wide(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime);
    return FileStamp{info.dwVolumeSerialNumber, wide(info.nFileIndexHigh, info.nFileIndexLow),
                     static_cast<std::int64_t>(wide(info.nFileSizeHigh, info.nFileSizeLow)),
                     static_cast<std::int64_t>(ticks / kTicksPerSecond),
                     static_cast<std::int64_t>(ticks % kTicksPerSecond) * kNanosecondsPerTick};
}

}  // namespace orvo
