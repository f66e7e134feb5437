// The nibble-coded bulk dump file: decoding it into a DumpImage, encoding an image back, loading and saving.
#pragma once

#include "dump_image.h"
#include "kept_copy.h"
#include "safe_file.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvo {

// What the user is told about a file whose size is not that of a bulk dump.
inline constexpr char kWrongSizeMessage[] = "Formato del file selezionato non compatibile";

// The largest file a dump can come from: the most leading bytes the leading area holds, then the dump.
inline constexpr std::size_t kMaxDumpFileSize = kMaxLeadingBytes + kFileDumpSize;

enum class LoadStatus {
    Ok,
    CannotOpen,  // the system's error is in file
    WrongSize,   // no dump of the right size behind at most kMaxLeadingBytes leading bytes
    NotAFile,    // a pipe, fifo or device where the policy reads regular files only
};

// A dump as its file held it: the image and the number of bytes that stood in front of it.
struct LoadedDump {
    DumpImage image;
    int leading = 0;
};

// What a load gives: the dump, present on Ok only, so that a rejected file leaves nothing behind.
struct [[nodiscard]] LoadResult {
    LoadStatus status = LoadStatus::Ok;
    FileResult file;                 // why the file could not be read, for CannotOpen
    std::optional<LoadedDump> dump;  // what was loaded, for Ok
};

// Decodes a whole file. The only rejection is WrongSize: a file without an F0 among its first
// kMaxLeadingBytes + 1 bytes, or whose size, less the leading bytes, is not kFileDumpSize.
LoadResult DecodeDump(std::span<const Byte> file);

// Bytes in front of the first F0, or nothing when none of the first kMaxLeadingBytes + 1 bytes is F0:
// the leading area holds no more leading bytes than those, and the F0 that ends them.
std::optional<std::size_t> CountLeadingBytes(std::span<const Byte> file);

// Reads the file at path and decodes it, reading no more than kMaxDumpFileSize + 1 bytes: a larger file
// or a longer stream is WrongSize. The policy says whether pipes, fifos and devices are read.
LoadResult LoadDump(const std::string& path, const ReadPolicy& policy = {});

// The copy that an unfinished save left of the dump at path, when it holds a whole dump; none else, so
// that no stray file is ever named as the dump's old contents.
[[nodiscard]] std::optional<KeptCopyFound> KeptDumpOf(const std::string& path);

// The file bytes of the image: leading bytes, header, nibble pairs, end byte. Checksums are taken as
// they stand; leading is limited to 0..kMaxLeadingBytes.
[[nodiscard]] std::vector<Byte> EncodeDump(const DumpImage& image, int leading);

// Whether a save takes the file's advisory lock itself, its caller holds it already, or the user chose to
// save without it (another program holds it).
enum class SaveLock { Take, Held, Ignore };

// The longest a save waits for another holder of the file's lock; then it fails with ETIMEDOUT. The
// tool's copies into one dump queue on the lock for that long.
inline constexpr std::chrono::milliseconds kSaveLockWait = kStreamIdleWait;

// The editor's wait, on its interface thread: long enough for another of our own saves to end, short
// enough that the window does not freeze before it asks whether to save anyway.
inline constexpr std::chrono::milliseconds kInteractiveSaveLockWait{500};

// Whether a save failed only because another program held the file's lock past the wait: a dump goes
// into a regular file only, so a wait that ran out can only be the lock's.
[[nodiscard]] bool LockedByAnother(const FileResult& result);

// Renews both checksums in the image, then writes its file safely, into a regular file only, holding the
// file's lock, so that two saves onto one file take turns; it waits for the lock at most lockWait.
FileResult SaveDump(const std::string& path, DumpImage& image, int leading, SaveLock lock = SaveLock::Take,
                    std::chrono::milliseconds lockWait = kSaveLockWait);

}  // namespace orvo
