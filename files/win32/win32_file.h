// What the Windows branch of the file code shares: paths in the system's wide form, refused names, the
// system's errors as errno values (so that one table says what they mean) and an owned handle.
#pragma once

#include "kept_copy_name.h"

#include <string>
#include <string_view>
#include <windows.h>

namespace orvo {

// Whether no file can stand under the UTF-8 path on Windows: a name the system reserves for a device (CON,
// NUL, AUX, PRN, COM1 to COM9, LPT1 to LPT9, with any extension), a character it forbids in names, or a
// name ending in a dot or blank, which the system would silently drop. A path that already has the
// system's literal prefix (\\?\ or \\.\) is taken as it stands.
bool IsRefusedName(const std::string& path);

// UTF-8 in wide characters as it stands, and back; EILSEQ for bytes that are no UTF-8.
int WidenUtf8(const std::string& text, std::wstring& wide);
std::string Utf8Of(std::wstring_view wide);

// The UTF-8 path as the system's calls take it: wide characters, made absolute, with the \\?\ prefix that
// lifts the 260-character limit. EILSEQ for bytes that are no UTF-8, EINVAL for a refused name.
int ToWidePath(const std::string& path, std::wstring& wide);

// The errno value that stands for a Windows error code; a sharing or lock violation is EACCES, as the
// user sees it: the file is in use.
int ErrnoOf(DWORD error);

// The errno value of the last failed system call in this thread.
int LastErrno();

// A handle closed when it goes out of scope.
class Handle {
public:
    Handle() = default;
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() { Close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    Handle(Handle&& other) noexcept : handle_(other.Release()) {}
    Handle& operator=(Handle&& other) noexcept
    {
        if (this != &other) {
            Close();
            handle_ = other.Release();
        }
        return *this;
    }

    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }
    // Gives the handle away; this one then holds none.
    HANDLE Release() noexcept;
    // 0, or the errno value of a failed close.
    int Close();

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// Opens the wide path with CreateFileW; an invalid handle with error set where it cannot be opened.
Handle OpenWidePath(const std::wstring& path, DWORD access, DWORD sharing, DWORD disposition, DWORD flags,
                    int& error);

// Opens the UTF-8 path with CreateFileW; an invalid handle with error set where it cannot be opened.
Handle OpenPath(const std::string& path, DWORD access, DWORD sharing, DWORD disposition, DWORD flags,
                int& error);

// Looking at a file or folder shares everything, so that one open elsewhere can still be examined.
inline constexpr DWORD kLookSharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The volume serial number and file index of the open file: what tells it from every other.
bool IdentityOfHandle(HANDLE file, FileIdentity& identity);

}  // namespace orvo
