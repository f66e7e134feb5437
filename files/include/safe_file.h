// Reading a file within a bound and replacing a file safely: the old file stays intact unless the new
// one is complete.
#pragma once

#include "file_error.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvo {

// The longest pause of a pipe, fifo or device before reading from it or writing to it fails with
// ETIMEDOUT: nothing waits for ever on a peer that neither sends nor takes bytes.
inline constexpr std::chrono::milliseconds kStreamIdleWait{10000};

// What a save may write besides a regular file.
enum class Destination {
    FileOnly,      // a dump, a profile, a holding file: a regular file and nothing else
    FileOrStream,  // text: also a pipe or fifo with a reader, a terminal, or the null device
};

// Whether a save waits until its bytes are on disk.
enum class Durability {
    Flushed,  // the new file and its folder are flushed before the save returns: a dump, a holding file
    Atomic,  // replaced atomically, never waiting for the disk: a file whose loss costs no work (the profile)
};

// Writes bytes to path through a new file in the same folder that is renamed over the target once it has
// been written and flushed to disk, and the folder flushed after it. The target keeps its permission
// bits, owner, group and extended attributes (ACLs among them), and a symbolic link keeps pointing at the
// file it names. A link in a sticky, world-writable folder is followed only when its owner is the saver
// or the folder's owner; any other is refused with PlantedLink and nothing changes. Where the system has
// unnamed files the new file gets a name only once it is complete; else its temporary name is marked as
// ours, and those that cut-short saves left are removed at the next save in that folder. Where a rename
// cannot be made or would lose something of the old file (a folder the user may not write, several hard
// links, an owner, group or attribute the new file cannot be given, a target that is a mount point of its
// own), the file is written in place on the descriptor of the file examined, opened without following a
// link: first a copy of the old file is kept in the user's state folder (see kept_copy.h), and it is
// removed once the new bytes are whole on disk. A failure puts the old bytes back; where even that fails,
// the result names the copy. A target that is no regular file is refused with NotAFile, except the
// streams that the destination takes, which are written where they stand: a fifo without a reader fails
// with ENXIO at once. A file-size limit fails with EFBIG; a regular target without write permission is
// refused with AccessDenied. On Windows the new file takes the target's place through ReplaceFileW, which
// keeps its attributes and security; links are followed as the system follows them, with no PlantedLink;
// the streams that take text are named pipes, the console and the null device ("NUL").
// With Durability::Atomic the new file and its folder are not flushed (a save in place still is).
FileResult WriteFileSafely(const std::string& path, std::span<const std::uint8_t> bytes,
                           Destination destination = Destination::FileOnly,
                           Durability durability = Durability::Flushed);

// What a bounded read takes besides a regular file.
struct ReadPolicy {
    bool streams = false;   // pipes, fifos and devices are read too, up to the bound
    bool headOnly = false;  // a longer file gives its first maxBytes bytes instead of TooLarge
    std::chrono::milliseconds idleWait = kStreamIdleWait;  // the longest pause of a stream
};

enum class ReadStatus {
    Ok,
    TooLarge,    // more than maxBytes bytes; a regular file is not read at all
    NotRegular,  // a pipe, fifo or device where the policy takes regular files only
    Failed,      // the system's error is in file (a folder is EISDIR)
};

struct [[nodiscard]] ReadResult {
    ReadStatus status = ReadStatus::Ok;
    FileResult file;                  // why the read failed, for Failed
    std::vector<std::uint8_t> bytes;  // the whole file, or its head, for Ok
};

// Reads the file at path if it holds no more than maxBytes bytes, or its first maxBytes bytes where the
// policy takes the head only. It reads at most maxBytes + 1 bytes and holds no buffer larger than that,
// whatever the file is. Opening never waits: a fifo without a writer reads as empty, and a stream that
// pauses longer than the policy's wait fails with ETIMEDOUT.
ReadResult ReadFileBounded(const std::string& path, std::size_t maxBytes, const ReadPolicy& policy = {});

#ifndef _WIN32
// The same for the entry name of the open folder whose descriptor is folder.
ReadResult ReadFileBoundedAt(int folder, const std::string& name, std::size_t maxBytes,
                             const ReadPolicy& policy = {});
#endif

// Whether path names a regular file to read, found out without waiting (not even on a fifo that nobody
// writes): NotAFile for a device, pipe or socket, BadName for a folder.
FileResult ProbeRegularFile(const std::string& path);

// What tells one version of a file from another without reading it: which file it is, its size and the
// time of its last write, to the nanosecond. A file another program wrote or replaced since has another
// stamp; a change of its permissions alone does not count.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;

    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file that path names, links followed; none when it cannot be looked at (it is gone).
[[nodiscard]] std::optional<FileStamp> StampOfFile(const std::string& path);

}  // namespace orvo
