// Wide paths, refused names and the system's error codes for the Windows branch of the file code.
#include "win32_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <string_view>
#include <vector>

namespace orvo {

namespace {

// The separators are missing here because they split a path into components before this check. A
// colon after the drive is refused, so a name such as "a.txt:x" does not pass.
constexpr std::string_view kForbiddenCharacters = "<>:\"|?*";
constexpr char kFirstPrintable = ' ';
// The device names a file cannot bear, in any case and with any extension.
constexpr std::array<std::string_view, 6> kDeviceNames = {"CON", "NUL", "AUX", "PRN", "CONIN$", "CONOUT$"};
constexpr std::array<std::string_view, 2> kNumberedDevices = {"COM", "LPT"};  // a device number after each
// The numbers the system takes after COM and LPT: a digit, or the superscript one, two or three in UTF-8.
constexpr std::array<std::string_view, 3> kSuperscriptDigits = {"\xC2\xB9", "\xC2\xB2", "\xC2\xB3"};
// Behind this prefix the system takes a path literally and lifts the MAX_PATH limit, so only a
// path already made absolute may get it.
constexpr std::wstring_view kLiteralPrefix = L"\\\\?\\";
constexpr std::wstring_view kLiteralUncPrefix = L"\\\\?\\UNC\\";

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

bool HasLiteralPrefix(const std::string& path)
{
    return path.size() >= 4 && IsSeparator(path[0]) && IsSeparator(path[1]) &&
           (path[2] == '?' || path[2] == '.') && IsSeparator(path[3]);
}

std::string Upper(std::string_view text)
{
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    return upper;
}

// A device name, with or without an extension and blanks before it ("nul.txt", "COM1 .syx").
bool IsDeviceName(std::string_view name)
{
    // Cut at the first dot, so "nul.tar.gz" gives "NUL".
    std::string stem = Upper(name.substr(0, name.find('.')));
    while (!stem.empty() && stem.back() == ' ')
        stem.pop_back();
    if (std::find(kDeviceNames.begin(), kDeviceNames.end(), stem) != kDeviceNames.end()) return true;
    if (stem.size() < 4) return false;
    // What follows the three letters must be exactly one digit or one superscript: "COM1" is a
    // device, while "COM10" leaves "10" and is an ordinary name.
    const std::string_view number = std::string_view(stem).substr(3);
    const bool digit = number.size() == 1 && number[0] >= '0' && number[0] <= '9';
    const bool superscript =
        std::find(kSuperscriptDigits.begin(), kSuperscriptDigits.end(), number) != kSuperscriptDigits.end();
    return (digit || superscript) && std::find(kNumberedDevices.begin(), kNumberedDevices.end(),
                                               stem.substr(0, 3)) != kNumberedDevices.end();
}

bool IsRefusedComponent(std::string_view name)
{
    // Empty components come from leading, doubled or trailing separators; they and the dot names
    // are left for GetFullPathNameW to resolve.
    if (name.empty() || name == "." || name == "..") return false;
    // Compared as unsigned, since the bytes of a non-ASCII UTF-8 character would be negative where
    // char is signed and count as control characters.
    for (const char c : name)
        if (static_cast<unsigned char>(c) < kFirstPrintable ||
            kForbiddenCharacters.find(c) != std::string_view::npos)
            return true;
    // The system drops a dot or blank at the end of a name, so "a.txt." would otherwise reach
    // "a.txt".
    return name.back() == '.' || name.back() == ' ' || IsDeviceName(name);
}

// The path without a drive ("C:") at its start, whose colon is no part of a name.
std::string_view WithoutDrive(std::string_view path)
{
    const bool drive =
        path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])) != 0;
    return drive ? path.substr(2) : path;
}

// The absolute form with the literal prefix; GetFullPathNameW also turns slashes into backslashes.
int Absolute(const std::wstring& relative, std::wstring& full)
{
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length =
            GetFullPathNameW(relative.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
        if (length == 0) return LastErrno();
        // On success the length excludes the closing null; when the buffer is too small it is the
        // size needed, null included. A path of 300 characters first returns 301, then 300 in a
        // buffer of 301. The loop asks again because the current folder may change between the
        // calls.
        if (length < buffer.size()) {
            full.assign(buffer.data(), length);
            break;
        }
        buffer.resize(length);
    }
    // "C:\a" becomes "\\?\C:\a". A network path loses its two leading backslashes first:
    // "\\server\share" becomes "\\?\UNC\server\share".
    if (full.rfind(L"\\\\", 0) == 0)
        full = std::wstring(kLiteralUncPrefix) + full.substr(2);
    else
        full = std::wstring(kLiteralPrefix) + full;
    return 0;
}

}  // namespace

int WidenUtf8(const std::string& text, std::wstring& wide)
{
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    // Malformed UTF-8 is refused instead of being replaced, which would name another file. The
    // call also returns 0 for empty text, which is no error here.
    if (length <= 0 && !text.empty()) return EILSEQ;
    wide.assign(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), length);
    return 0;
}

// With no flags set, an unpaired surrogate becomes the replacement character instead of failing
// the conversion, so such a name does not convert back to itself.
std::string Utf8Of(std::wstring_view wide)
{
    const int size = static_cast<int>(wide.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(std::max(length, 0)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), length, nullptr, nullptr);
    return text;
}

bool IsRefusedName(const std::string& path)
{
    if (HasLiteralPrefix(path)) return false;
    const std::string_view rest = WithoutDrive(path);
    std::size_t start = 0;
    // The end itself is a valid start, for the empty component after a trailing separator.
    // "C:\a\nul.txt" is checked as "", "a" and "nul.txt", and the last refuses it.
    while (start <= rest.size()) {
        std::size_t end = start;
        while (end < rest.size() && !IsSeparator(rest[end]))
            ++end;
        if (IsRefusedComponent(rest.substr(start, end - start))) return true;
        start = end + 1;
    }
    return false;
}

int ToWidePath(const std::string& path, std::wstring& wide)
{
    if (path.empty()) return ENOENT;
    // Checked before Absolute, because GetFullPathNameW would itself trim trailing dots and blanks
    // or turn a device name into a device path. On any error the caller's wide stays as it was.
    if (IsRefusedName(path)) return EINVAL;
    std::wstring given;
    if (const int error = WidenUtf8(path, given); error != 0) return error;
    if (HasLiteralPrefix(path)) {
        wide = std::move(given);
        return 0;
    }
    return Absolute(given, wide);
}

// Callers branch on these values: a save takes ENOENT for a missing target, and OpenError looks
// for a folder only after EACCES. Codes not listed become EIO.
int ErrnoOf(DWORD error)
{
    switch (error) {
    case ERROR_SUCCESS:
        return 0;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
    case ERROR_USER_MAPPED_FILE:
    case ERROR_NOT_LOCKED:
        return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_FILE_TOO_LARGE:
        return EFBIG;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
        return EINVAL;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
        return EPIPE;
    case ERROR_TIMEOUT:
    case WAIT_TIMEOUT:
        return ETIMEDOUT;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    default:
        return EIO;
    }
}

// To be called straight after the failed call, since another system call on the thread may
// overwrite its error.
int LastErrno()
{
    return ErrnoOf(GetLastError());
}

// The caller owns the returned handle and must close it; this object no longer refers to it.
HANDLE Handle::Release() noexcept
{
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return handle;
}

int Handle::Close()
{
    if (!valid()) return 0;
    // Released before the result is known, so a failed close is reported once and never tried
    // again on the same handle. A second Close returns 0.
    return CloseHandle(Release()) ? 0 : LastErrno();
}

Handle OpenWidePath(const std::wstring& path, DWORD access, DWORD sharing, DWORD disposition, DWORD flags,
                    int& error)
{
    Handle handle(CreateFileW(path.c_str(), access, sharing, nullptr, disposition, flags, nullptr));
    error = handle.valid() ? 0 : LastErrno();
    return handle;
}

Handle OpenPath(const std::string& path, DWORD access, DWORD sharing, DWORD disposition, DWORD flags,
                int& error)
{
    std::wstring wide;
    error = ToWidePath(path, wide);
    // A path that cannot be converted opens nothing, and error keeps the reason.
    if (error != 0) return Handle();
    return OpenWidePath(wide, access, sharing, disposition, flags, error);
}

// On failure identity is unchanged and the system's error is left for the caller to read with
// LastErrno.
bool IdentityOfHandle(HANDLE file, FileIdentity& identity)
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file, &info)) return false;
    identity.device = info.dwVolumeSerialNumber;
    // Widened before the shift, as shifting a 32-bit value by 32 is undefined. High 1 and low 2
    // give 0x100000002.
    identity.index = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32U) | info.nFileIndexLow;
    return true;
}

}  // namespace orvo
