// What a failed file operation means to the user, and the one table that turns an errno value into it.
#pragma once

namespace orvo {

enum class FileError {
    None,
    NotFound,      // the file or its path does not exist
    AccessDenied,  // no permission, read-only, in use
    DiskFull,      // no space, a quota, or the file size limit reached
    BadName,       // no file can stand under that name: too long, not allowed, a folder's, endless links
    NotAFile,      // a device, pipe or socket where a file was wanted
    Other,         // any other failure
};

// The kind of failure an errno value stands for; None for 0.
[[nodiscard]] FileError FileErrorOf(int errorNumber);

// A file operation's outcome: the kind of failure and the system's errno value behind it. Results of reading
// and writing files carry [[nodiscard]] themselves, so that no caller can drop a failure.
struct [[nodiscard]] FileResult {
    FileError error = FileError::None;
    int errorNumber = 0;  // 0 when none
    bool ok() const { return error == FileError::None; }
};

// The result of a failure with the errno value errorNumber.
FileResult FileResultOf(int errorNumber);

}  // namespace orvo
