// What a failed file operation means to the user, and the one table that turns an errno value into it.
#pragma once

#include <string>
#include <vector>

namespace orvo {

enum class FileError {
    None,
    NotFound,      // the file or its path does not exist
    AccessDenied,  // no permission, read-only, in use
    DiskFull,      // no space, a quota, or the file size limit reached
    BadName,       // no file can stand under that name: too long, not allowed, a folder's, endless links
    NotAFile,      // a device, pipe or socket where a file was wanted
    PlantedLink,   // a link that another user placed in a shared (sticky, world-writable) folder
    Other,         // any other failure
};

// The kind of failure an errno value stands for; None for 0.
[[nodiscard]] FileError FileErrorOf(int errorNumber);

// A place where a save in place could not keep the copy of the old file it needs, and why (an errno value).
struct CopyRefusal {
    std::string folder;
    int errorNumber = 0;
};

// A file operation's outcome: the kind of failure and the system's errno value behind it. Results of reading
// and writing files carry [[nodiscard]] themselves, so that no caller can drop a failure.
struct [[nodiscard]] FileResult {
    FileError error = FileError::None;
    int errorNumber = 0;  // 0 when none
    // Set when a failed save in place could not put the old bytes back: the file is damaged, and this
    // copy holds them.
    std::string keptCopy;
    // Set when a save in place was refused because no place would take the copy of the old file: every
    // place tried, in order. The file is untouched; errorNumber is the first place's.
    std::vector<CopyRefusal> copyRefusals;
    bool ok() const { return error == FileError::None; }
};

// The result of a failure with the errno value errorNumber.
FileResult FileResultOf(int errorNumber);
// A failure of a kind that no errno value tells (NotAFile, PlantedLink), with the errno value behind it.
FileResult FileResultOf(FileError error, int errorNumber = 0);

}  // namespace orvo
