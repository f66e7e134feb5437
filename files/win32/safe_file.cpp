// Bounded reading and safe replacement of files on Windows: the system's steps of the one policy of
// save_policy.h (a new file beside the old one, flushed and put in its place by ReplaceFileW, which keeps the
// old file's attributes and security, or a careful write in place, with a copy of the old file kept, where
// the replace is refused or would part hard links).
#include "safe_file.h"

#include "kept_copy.h"
#include "kept_copy_file.h"
#include "save_policy.h"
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

constexpr DWORD kMaxCall = 1U << 30;  // the most bytes one ReadFile or WriteFile is asked for
constexpr std::chrono::milliseconds kPipePause{2};
// Readers may share a file being read, writers may not: nobody changes it under the read.
constexpr DWORD kReadSharing = FILE_SHARE_READ;
// What a replaced file keeps of its old attributes besides its security.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                  FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

using Bytes = SaveBytes;
using Clock = std::chrono::steady_clock;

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
    LARGE_INTEGER size{};
    if (regular && !GetFileSizeEx(file, &size)) return ReadEnded(ReadStatus::Failed, LastErrno());
    const ReadPlan plan = PlanRead(regular ? ReadKind::Regular : ReadKind::Stream,
                                   static_cast<std::uint64_t>(size.QuadPart), maxBytes, policy);
    if (!plan.read) return plan.ended;
    std::vector<std::uint8_t> bytes;
    const bool pipe = type == FILE_TYPE_PIPE;
    if (const int error = ReadUpTo(file, plan.limit, plan.expected, pipe, policy.idleWait, bytes); error != 0)
        return ReadEnded(ReadStatus::Failed, error);
    return EndRead(std::move(bytes), maxBytes);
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

// The system's answer to a refused ReplaceFileW as the policy reads it: the old file cannot be removed while
// it is in use (EBUSY); others as they stand.
int ReplaceErrno(DWORD error)
{
    if (error == ERROR_UNABLE_TO_REMOVE_REPLACED) return EBUSY;
    return ErrnoOf(error);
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
    int Complete(Bytes bytes, bool flush)
    {
        if (const int error = WriteAll(file_.get(), bytes); error != 0) return error;
        if (flush && !FlushFileBuffers(file_.get())) return LastErrno();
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

    // Puts the complete file in the place of an existing target, which keeps its attributes and security.
    // Without a backup name, ERROR_UNABLE_TO_MOVE_REPLACEMENT means the old file is already gone and the new
    // one still beside it: it is moved into the free place, and kept beside where even that fails, since it
    // then holds the only bytes of the file.
    ReplaceTry PlaceOver(const std::wstring& target)
    {
        if (ReplaceFileW(target.c_str(), wide_.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                         nullptr))
            return {0, true, true};
        const DWORD error = GetLastError();
        if (error != ERROR_UNABLE_TO_MOVE_REPLACEMENT) return {ReplaceErrno(error), false, true};
        const int moved = PlaceNew(target);
        if (moved != 0) wide_.clear();
        return {moved, true, true};
    }

private:
    Handle file_;
    std::wstring wide_;  // the file's name while it is beside the target
};

int RewriteFromStart(HANDLE file, Bytes bytes)
{
    LARGE_INTEGER start{};
    if (!SetFilePointerEx(file, start, nullptr, FILE_BEGIN)) return LastErrno();
    return WriteAll(file, bytes);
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

// ReplaceFileW gives the new file the old one's attributes; where the system's replace does not (Wine), they
// are given here, so that a hidden or archived dump stays so.
void KeepAttributes(const std::wstring& target, DWORD attributes)
{
    const DWORD now = GetFileAttributesW(target.c_str());
    if (now != INVALID_FILE_ATTRIBUTES && (now & kKeptAttributes) != attributes)
        SetFileAttributesW(target.c_str(), (now & ~kKeptAttributes) | attributes);
}

// The save's steps on Windows. Links are followed as the system follows them when it opens the path; the null
// device and named pipes are known by their names, since no name in a folder reaches the one and examining
// the other would take its instance.
class WindowsSave final : public SaveSteps {
public:
    explicit WindowsSave(const std::string& target) : target_(target) {}

    TargetFacts Examine() override
    {
        streamPath_.clear();
        if (IsNullDevice(target_)) return StreamAt("\\\\.\\NUL");
        if (IsPipePath(target_)) return StreamAt(target_);
        if (const int error = ToWidePath(target_, wide_); error != 0) return LookFailed(error);
        const DWORD attributes = GetFileAttributesW(wide_.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            const int error = LastErrno();
            return error == ENOENT ? TargetOfKind(TargetKind::Missing) : LookFailed(error);
        }
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return TargetOfKind(TargetKind::Folder);
        int error = 0;
        const Handle file = OpenPath(target_, GENERIC_READ, kLookSharing, OPEN_EXISTING, 0, error);
        if (!file.valid()) return LookFailed(OpenError(target_, error));
        if (GetFileType(file.get()) != FILE_TYPE_DISK) return StreamAt(target_);
        BY_HANDLE_FILE_INFORMATION info{};
        if (!GetFileInformationByHandle(file.get(), &info) || !IdentityOfHandle(file.get(), identity_))
            return LookFailed(LastErrno());
        TargetFacts facts;
        facts.kind = TargetKind::RegularFile;
        facts.identity = identity_;
        facts.links = info.nNumberOfLinks;
        facts.writeRefusal = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0 ? EACCES : 0;
        keptAttributes_ = info.dwFileAttributes & kKeptAttributes;
        // Asked before the replace, which would otherwise fail half-way on some systems and leave a name
        // behind.
        const Handle deletable = OpenPath(target_, DELETE, kLookSharing, OPEN_EXISTING, 0, error);
        facts.heldOpen = !deletable.valid();
        return facts;
    }

    int CreateNew(Bytes bytes, bool flush) override
    {
        NewFile file;
        if (const int error = file.Open(target_); error != 0) return error;
        if (const int error = file.Complete(bytes, flush); error != 0) return error;
        return file.PlaceNew(wide_);
    }

    ReplaceTry Replace(Bytes bytes, bool flush) override
    {
        NewFile file;
        if (const int error = file.Open(target_); error != 0) return {error, false, true};
        if (const int error = file.Complete(bytes, flush); error != 0) return {error, false, true};
        return file.PlaceOver(wide_);
    }

    void AfterReplace() override { KeepAttributes(wide_, keptAttributes_); }

    void RemoveLeftCopies() override { RemoveKeptCopiesOf(identity_); }

    // Others may go on reading the file while it is written in place, as they could read the old one.
    OpenedFacts OpenInPlace() override
    {
        int error = 0;
        file_ = OpenPath(target_, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING, 0, error);
        if (!file_.valid()) return OpenFailed(error);
        OpenedFacts opened;
        if (!IdentityOfHandle(file_.get(), opened.identity)) return OpenFailed(LastErrno());
        opened.regular = GetFileType(file_.get()) == FILE_TYPE_DISK;
        return opened;
    }

    CopyMade KeepCopy() override
    {
        copy_.emplace();
        const int error = copy_->Make(file_.get());
        if (error == 0) return {};
        return {error, {{KeptCopyFolder(), error}}};
    }

    // Writes the new bytes over the open file and cuts it to their length, then flushes it.
    int Overwrite(Bytes bytes) override
    {
        if (const int error = RewriteFromStart(file_.get(), bytes); error != 0) return error;
        if (!SetEndOfFile(file_.get()) || !FlushFileBuffers(file_.get())) return LastErrno();
        return 0;
    }

    int PutBack() override { return copy_->PutBack(file_.get()); }

    void RemoveCopy() override { copy_->Remove(); }

    std::string CopyPath() const override { return copy_->path(); }

    int CloseInPlace() override { return file_.Close(); }

    // A stream examined on Windows has no identity to compare: it is taken as the one examined.
    StreamFacts OpenStream() override
    {
        int error = 0;
        file_ = OpenPath(streamPath_, GENERIC_WRITE, kLookSharing, OPEN_EXISTING, 0, error);
        if (!file_.valid()) return StreamFailed(error);
        StreamFacts stream;
        stream.takesText = TakesText(file_.get(), GetFileType(file_.get()), IsNullDevice(streamPath_));
        return stream;
    }

    int WriteStream(Bytes bytes) override { return WriteAll(file_.get(), bytes); }

    int CloseStream() override { return file_.Close(); }

private:
    TargetFacts StreamAt(std::string path)
    {
        streamPath_ = std::move(path);
        return TargetOfKind(TargetKind::Stream);
    }

    const std::string& target_;
    std::wstring wide_;
    std::string streamPath_;    // the stream to open, as the last look found it
    FileIdentity identity_;     // of the regular file examined
    DWORD keptAttributes_ = 0;  // its attributes that a replace keeps
    Handle file_;               // the file open in place, or the stream
    std::optional<KeptCopy> copy_;
};

}  // namespace

// Links: the system follows symbolic links and junctions as it opens the path. The rule against links
// planted in shared folders is POSIX's (sticky, world-writable folders such as /tmp); Windows has no such
// folders, and a symbolic link to a file may be made only with a privilege that an ordinary user lacks
// unless developer mode is on. PlantedLink therefore never comes from this writer.
FileResult WriteFileSafely(const std::string& path, std::span<const std::uint8_t> bytes,
                           Destination destination, Durability durability)
{
    WindowsSave steps(path);
    return RunSave(steps, bytes, destination, durability);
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
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return ProbeResult(ReadKind::Folder);
    return ProbeResult(type == FILE_TYPE_DISK ? ReadKind::Regular : ReadKind::Stream);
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
