// Copies of files written in place on Windows, kept in %LOCALAPPDATA%\orvo: the user's own local
// application data, private to the user by the folder's inherited security.
#include "kept_copy.h"

#include "kept_copy_file.h"
#include "kept_copy_places.h"
#include "private_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cwctype>
#include <optional>
#include <vector>

namespace orvo {

namespace {

constexpr DWORD kCopyChunk = 65536;
constexpr wchar_t kStateVariable[] = L"LOCALAPPDATA";
constexpr char kProgramFolder[] = "\\orvo";
constexpr char kPartSuffix[] = ".part";  // a copy still being written: never taken for one
constexpr std::size_t kTimeTextSize = 32;
// What a copy never is: a folder, or a link or other reparse point.
constexpr DWORD kNotPlain = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;

// An absolute folder: a drive and a separator, or a network share.
bool IsAbsolute(const std::wstring& path)
{
    const bool drive = path.size() >= 3 && std::iswalpha(path[0]) != 0 && path[1] == L':' &&
                       (path[2] == L'\\' || path[2] == L'/');
    return drive || path.rfind(L"\\\\", 0) == 0;
}

std::wstring Variable(const wchar_t* name)
{
    const DWORD length = GetEnvironmentVariableW(name, nullptr, 0);
    if (length == 0) return {};
    std::wstring value(length, L'\0');
    const DWORD got = GetEnvironmentVariableW(name, value.data(), length);
    value.resize(got < length ? got : 0);
    return value;
}

// Makes the folder and every missing folder above it.
int MakeFolders(const std::wstring& wide)
{
    if (CreateDirectoryW(wide.c_str(), nullptr)) return 0;
    const DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS) return 0;
    const std::size_t slash = wide.find_last_of(L'\\');
    if (error != ERROR_PATH_NOT_FOUND || slash == std::wstring::npos) return ErrnoOf(error);
    if (const int above = MakeFolders(wide.substr(0, slash)); above != 0) return above;
    return CreateDirectoryW(wide.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS ? 0
                                                                                             : LastErrno();
}

int Seek(HANDLE file, std::uint64_t at)
{
    LARGE_INTEGER position{};
    position.QuadPart = static_cast<LONGLONG>(at);
    return SetFilePointerEx(file, position, nullptr, FILE_BEGIN) ? 0 : LastErrno();
}

// Copies size bytes from the start of one file to the start of another.
int CopyBytes(HANDLE from, HANDLE to, std::uint64_t size)
{
    if (const int error = Seek(from, 0); error != 0) return error;
    if (const int error = Seek(to, 0); error != 0) return error;
    std::vector<char> chunk(kCopyChunk);
    for (std::uint64_t at = 0; at < size;) {
        const auto want = static_cast<DWORD>(std::min<std::uint64_t>(size - at, kCopyChunk));
        DWORD got = 0;
        if (!ReadFile(from, chunk.data(), want, &got, nullptr)) return LastErrno();
        if (got == 0) return EIO;  // the file became shorter while it was copied
        for (DWORD done = 0; done < got;) {
            DWORD put = 0;
            if (!WriteFile(to, chunk.data() + done, got - done, &put, nullptr)) return LastErrno();
            if (put == 0) return EIO;
            done += put;
        }
        at += got;
    }
    return 0;
}

std::string LocalTimeText(const FILETIME& at)
{
    FILETIME local{};
    SYSTEMTIME parts{};
    if (!FileTimeToLocalFileTime(&at, &local) || !FileTimeToSystemTime(&local, &parts)) return {};
    char text[kTimeTextSize] = {};
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", parts.wYear, parts.wMonth, parts.wDay,
                  parts.wHour, parts.wMinute, parts.wSecond);
    return text;
}

// The copy of size bytes of file under the wide name part, with the file's time of last write, flushed
// and closed.
int WriteCopy(HANDLE file, std::uint64_t size, const std::wstring& part)
{
    int error = 0;
    Handle copy =
        OpenWidePath(part, GENERIC_READ | GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, error);
    if (!copy.valid()) return error;
    error = CopyBytes(file, copy.get(), size);
    FILETIME written{};
    if (error == 0 && (!GetFileTime(file, nullptr, nullptr, &written) ||
                       !SetFileTime(copy.get(), nullptr, nullptr, &written)))
        error = LastErrno();
    if (error == 0 && !FlushFileBuffers(copy.get())) error = LastErrno();
    const int closed = copy.Close();
    return error != 0 ? error : closed;
}

}  // namespace

std::string KeptCopyFolder()
{
    const std::wstring base = Variable(kStateVariable);
    return IsAbsolute(base) ? Utf8Of(base) + kProgramFolder : std::string();
}

// The one place of copies is the state folder, private to the user by its inherited security.
std::vector<std::string> CopyPlaces()
{
    const std::string folder = KeptCopyFolder();
    if (folder.empty()) return {};
    return {folder};
}

std::optional<FileIdentity> IdentityOfPath(const std::string& path)
{
    int error = 0;
    const Handle file = OpenPath(path, FILE_READ_ATTRIBUTES, kLookSharing, OPEN_EXISTING, 0, error);
    FileIdentity identity;
    if (!file.valid() || !IdentityOfHandle(file.get(), identity)) return std::nullopt;
    return identity;
}

// A copy counts when it is a plain file; its time of last write is that of the version it holds.
std::optional<KeptCopyFound> LeftCopyIn(const std::string& place, const std::string& name)
{
    int error = 0;
    const std::string copyPath = place + "\\" + name;
    const Handle copy = OpenPath(copyPath, FILE_READ_ATTRIBUTES, kLookSharing, OPEN_EXISTING,
                                 FILE_FLAG_OPEN_REPARSE_POINT, error);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!copy.valid() || !GetFileInformationByHandle(copy.get(), &info)) return std::nullopt;
    if ((info.dwFileAttributes & kNotPlain) != 0) return std::nullopt;
    return KeptCopyFound{copyPath, LocalTimeText(info.ftLastWriteTime)};
}

void RemoveLeftCopyIn(const std::string& place, const std::string& name)
{
    std::wstring wide;
    if (ToWidePath(place + "\\" + name, wide) != 0) return;
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & kNotPlain) == 0) DeleteFileW(wide.c_str());
}

int PrepareCopyPlace(const std::string& place)
{
    std::wstring wide;
    if (const int error = ToWidePath(place, wide); error != 0) return error;
    return MakeFolders(wide);
}

int CreatePrivateFile(const std::string& path)
{
    int error = 0;
    Handle file = OpenPath(path, GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, error);
    if (!file.valid()) return error;
    return file.Close();
}

int RemoveFile(const std::string& path)
{
    std::wstring wide;
    if (const int error = ToWidePath(path, wide); error != 0) return error;
    if (DeleteFileW(wide.c_str())) return 0;
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? 0 : ErrnoOf(error);
}

int KeptCopy::Make(HANDLE file)
{
    FileIdentity identity;
    LARGE_INTEGER size{};
    if (!IdentityOfHandle(file, identity) || !GetFileSizeEx(file, &size)) return LastErrno();
    size_ = static_cast<std::uint64_t>(size.QuadPart);
    if (size_ == 0) return 0;  // nothing of an empty file can be lost: cutting it back puts it back
    const std::string folder = KeptCopyFolder();
    if (folder.empty()) return ENOENT;
    std::wstring wideFolder;
    if (const int error = ToWidePath(folder, wideFolder); error != 0) return error;
    if (const int error = MakeFolders(wideFolder); error != 0) return error;
    const std::string path = folder + "\\" + KeptCopyName(identity);
    std::wstring wide;
    std::wstring part;
    if (const int error = ToWidePath(path, wide); error != 0) return error;
    if (const int error = ToWidePath(path + kPartSuffix, part); error != 0) return error;
    if (const int error = WriteCopy(file, size_, part); error != 0) {
        DeleteFileW(part.c_str());
        return error;
    }
    if (!MoveFileExW(part.c_str(), wide.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const int error = LastErrno();
        DeleteFileW(part.c_str());
        return error;
    }
    wide_ = std::move(wide);
    path_ = path;
    return 0;
}

int KeptCopy::PutBack(HANDLE file) const
{
    int error = 0;
    if (size_ > 0) {
        const Handle copy = OpenWidePath(wide_, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0, error);
        if (!copy.valid()) return error;
        error = CopyBytes(copy.get(), file, size_);
    }
    if (error == 0) error = Seek(file, size_);
    if (error == 0 && (!SetEndOfFile(file) || !FlushFileBuffers(file))) error = LastErrno();
    return error;
}

void KeptCopy::Remove()
{
    if (path_.empty()) return;
    DeleteFileW(wide_.c_str());
    wide_.clear();
    path_.clear();
}

}  // namespace orvo
