// Reading folders entry by entry without following links to folders, and telling fifos and devices
// from files without opening them: the operating-system side of the collection walk.
#pragma once

#include "safe_file.h"

#include <cstdint>
#include <optional>
#include <string>

namespace orvo {

enum class EntryKind {
    Folder,      // a folder itself, not a link to one
    File,        // a regular file, or a link to one
    FolderLink,  // a symbolic link to a folder
    Special,     // a fifo, device or socket, or a link to one
    Failed,      // it could not be looked at (a link to nothing among them): see errorNumber
};

// What tells two folders apart: the device and the inode (on Windows the volume serial number and the file
// index).
struct FolderIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FolderIdentity&) const = default;
};

struct EntryInfo {
    EntryKind kind = EntryKind::Failed;
    int errorNumber = 0;      // the system's errno value, for Failed
    FolderIdentity identity;  // for Folder
};

// An open folder, read one entry at a time in the order the system gives them.
class OpenFolder {
public:
    // The folder at path, links followed as for a folder the user names; see error().
    explicit OpenFolder(const std::string& path);
    // The folder name inside parent; a link there is not followed.
    OpenFolder(const OpenFolder& parent, const std::string& name);
    ~OpenFolder();
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    // 0 while the folder is open and read without trouble; else the errno value of the failure.
    int error() const { return error_; }
    FolderIdentity identity() const { return identity_; }

    // The name of the next entry other than "." and "..", or nothing at the end or on a failure.
    std::optional<std::string> NextName();
    // What the entry name of this folder is, looked at without opening it.
    EntryInfo Look(const std::string& name) const;
    // Reads the entry name of this folder (a link to a file followed) as ReadFileBounded reads a path,
    // however deep the folder lies.
    [[nodiscard]] ReadResult ReadEntry(const std::string& name, std::size_t maxBytes,
                                       const ReadPolicy& policy) const;

    // Closes the folder for a while, keeping its identity and where its reading stands, so that a deep walk
    // holds a bounded number of folders open. Nothing is read from a parked folder until it is resumed.
    void Park();
    bool parked() const { return parked_; }
    // Opens the parked folder again as the parent of child, an open folder inside it, and reads on where it
    // stopped; error() is ENOENT when the folder found there is no longer this one.
    void Resume(const OpenFolder& child);

private:
    void* dir_ = nullptr;  // the system's open folder: a DIR, or on Windows the state of its search
    int error_ = 0;
    FolderIdentity identity_;
    long position_ = 0;  // where the reading of a parked folder stands
    bool parked_ = false;
};

// What path names, links followed.
EntryInfo LookAtPath(const std::string& path);

}  // namespace orvo
