// Reading folders entry by entry on Windows with FindFirstFileExW and FindNextFileW, without following
// symbolic links or junctions to folders: the operating-system side of the collection walk.
#include "folder_entries.h"

#include "win32_file.h"

#include <cerrno>

namespace orvo {

namespace {

// An open folder: its wide path and the search through its entries, the first found ahead of its asking.
struct FolderSearch {
    std::wstring path;
    HANDLE search = INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAW ahead{};
    bool hasAhead = false;
    ~FolderSearch()
    {
        if (search != INVALID_HANDLE_VALUE) FindClose(search);
    }
};

FolderSearch* AsSearch(void* dir)
{
    return static_cast<FolderSearch*>(dir);
}

FolderIdentity FolderIdentityOf(const FileIdentity& identity)
{
    return {identity.device, identity.index};
}

EntryInfo FailedWith(int errorNumber)
{
    return {EntryKind::Failed, errorNumber, {}};
}

// A symbolic link or junction: a reparse point that stands for another name. Other reparse points (files
// kept in the cloud, deduplicated files) are files and folders of their own.
bool IsLink(const WIN32_FIND_DATAW& entry)
{
    return (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
           IsReparseTagNameSurrogate(entry.dwReserved0);
}

// What the entry at the wide path is, looked at without following it: its attributes and reparse tag.
int LookWithoutFollowing(const std::wstring& path, WIN32_FIND_DATAW& entry)
{
    const HANDLE search =
        FindFirstFileExW(path.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) return LastErrno();
    FindClose(search);
    return 0;
}

// Opens the file or folder at the wide path to look at it; following links unless told not to.
Handle OpenToLook(const std::wstring& path, bool followLinks, int& error)
{
    const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (followLinks ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    return OpenWidePath(path, FILE_READ_ATTRIBUTES, kLookSharing, OPEN_EXISTING, flags, error);
}

// What the open handle is: a folder with its identity, a file, or something else.
EntryInfo InfoOfHandle(HANDLE file)
{
    if (GetFileType(file) != FILE_TYPE_DISK) return {EntryKind::Special, 0, {}};
    BY_HANDLE_FILE_INFORMATION info{};
    FileIdentity identity;
    if (!GetFileInformationByHandle(file, &info) || !IdentityOfHandle(file, identity))
        return FailedWith(LastErrno());
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return {EntryKind::Folder, 0, FolderIdentityOf(identity)};
    return {EntryKind::File, 0, {}};
}

EntryInfo InfoAt(const std::wstring& path, bool followLinks)
{
    int error = 0;
    const Handle file = OpenToLook(path, followLinks, error);
    return file.valid() ? InfoOfHandle(file.get()) : FailedWith(error);
}

bool IsDotOrDotDot(const wchar_t* name)
{
    return std::wstring_view(name) == L"." || std::wstring_view(name) == L"..";
}

// Opens the search of the folder at the wide path, which was looked at as a folder with that identity.
void* StartSearch(const std::wstring& path, FolderIdentity& identity, int& error)
{
    const EntryInfo info = InfoAt(path, true);
    if (info.kind != EntryKind::Folder) {
        error = info.kind == EntryKind::Failed ? info.errorNumber : ENOTDIR;
        return nullptr;
    }
    identity = info.identity;
    auto* search = new FolderSearch{path};
    search->search = FindFirstFileExW((path + L"\\*").c_str(), FindExInfoBasic, &search->ahead,
                                      FindExSearchNameMatch, nullptr, 0);
    search->hasAhead = search->search != INVALID_HANDLE_VALUE;
    if (!search->hasAhead && GetLastError() != ERROR_FILE_NOT_FOUND) {
        error = LastErrno();
        delete search;
        return nullptr;
    }
    return search;
}

}  // namespace

OpenFolder::OpenFolder(const std::string& path)
{
    std::wstring wide;
    error_ = ToWidePath(path, wide);
    if (error_ == 0) dir_ = StartSearch(wide, identity_, error_);
}

// A link there is not followed: it is refused as O_NOFOLLOW refuses one on POSIX.
OpenFolder::OpenFolder(const OpenFolder& parent, const std::string& name)
{
    if (parent.dir_ == nullptr) {
        error_ = EBADF;
        return;
    }
    std::wstring wideName;
    if ((error_ = WidenUtf8(name, wideName)) != 0) return;
    const std::wstring path = AsSearch(parent.dir_)->path + L"\\" + wideName;
    WIN32_FIND_DATAW entry{};
    if ((error_ = LookWithoutFollowing(path, entry)) != 0) return;
    if (IsLink(entry)) {
        error_ = ELOOP;
        return;
    }
    dir_ = StartSearch(path, identity_, error_);
}

OpenFolder::~OpenFolder()
{
    delete AsSearch(dir_);
}

std::optional<std::string> OpenFolder::NextName()
{
    FolderSearch* search = AsSearch(dir_);
    if (search == nullptr || error_ != 0) return std::nullopt;
    while (search->hasAhead) {
        const std::wstring name = search->ahead.cFileName;
        search->hasAhead = FindNextFileW(search->search, &search->ahead) != 0;
        if (!search->hasAhead && GetLastError() != ERROR_NO_MORE_FILES) error_ = LastErrno();
        if (!IsDotOrDotDot(name.c_str())) return Utf8Of(name);
    }
    return std::nullopt;
}

EntryInfo OpenFolder::Look(const std::string& name) const
{
    if (dir_ == nullptr) return FailedWith(EBADF);
    std::wstring wideName;
    if (const int error = WidenUtf8(name, wideName); error != 0) return FailedWith(error);
    const std::wstring path = AsSearch(dir_)->path + L"\\" + wideName;
    WIN32_FIND_DATAW entry{};
    if (const int error = LookWithoutFollowing(path, entry); error != 0) return FailedWith(error);
    if (!IsLink(entry)) return InfoAt(path, false);
    const EntryInfo target = InfoAt(path, true);  // a link to nothing fails here
    return target.kind == EntryKind::Folder ? EntryInfo{EntryKind::FolderLink, 0, {}} : target;
}

ReadResult OpenFolder::ReadEntry(const std::string& name, std::size_t maxBytes,
                                 const ReadPolicy& policy) const
{
    std::wstring wideName;
    const int error = dir_ == nullptr ? EBADF : WidenUtf8(name, wideName);
    if (error != 0) {
        ReadResult failed;
        failed.status = ReadStatus::Failed;
        failed.file = FileResultOf(error);
        return failed;
    }
    return ReadFileBounded(Utf8Of(AsSearch(dir_)->path + L"\\" + wideName), maxBytes, policy);
}

// A search holds no descriptor from a limited set: it stays open while parked.
void OpenFolder::Park()
{
    parked_ = true;
}

void OpenFolder::Resume(const OpenFolder&)
{
    parked_ = false;
}

EntryInfo LookAtPath(const std::string& path)
{
    std::wstring wide;
    if (const int error = ToWidePath(path, wide); error != 0) return FailedWith(error);
    return InfoAt(wide, true);
}

}  // namespace orvo
