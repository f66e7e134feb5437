// Reading a whole file and replacing a file safely: the old file stays intact unless the new one is complete.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace orvo {

enum class FileError { None, NotFound, AccessDenied, DiskFull, Other };

struct FileResult {
    FileError error = FileError::None;
    int errorNumber = 0;  // the system's errno value behind error, 0 when none
    bool ok() const;
};

// The kind of failure an errno value stands for.
[[nodiscard]] FileError FileErrorOf(int errorNumber);

// Writes bytes to path through a temporary file in the same folder that is renamed over the target
// once it has been written and flushed to disk. The target keeps its permission bits, a symbolic link
// keeps pointing at the file it names, and a target that is no regular file is written in place.
// A regular target without write permission is refused with AccessDenied.
[[nodiscard]] FileResult WriteFileSafely(const std::string& path, std::span<const std::uint8_t> bytes);

// Reads the whole file; out is changed only on success.
[[nodiscard]] FileResult ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out);

// Reads the file up to its end or up to maxBytes, whichever comes first; out is changed only on
// success. A caller that accepts at most N bytes asks for N + 1 and refuses a longer result. A fifo that
// nobody writes reads as empty instead of waiting for a writer.
FileResult ReadFileUpTo(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out);

}  // namespace orvo
