// The unsaved state of one editor as the bytes of its recovery file: the dump image as it stands, the
// working program with its number and mark, and the file it came from.
#pragma once

#include "dump_image.h"
#include "safe_file.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvo {

struct RecoveryState {
    DumpImage image;
    int leading = 0;  // bytes that stood in front of the dump in its file
    bool loaded = false;
    std::array<Byte, kProgramSize> work{};  // the working program's bytes
    int program = kFirstProgram;
    bool modified = false;            // the working program holds changes not yet stored
    std::string path;                 // UTF-8; empty for a dump never saved under a name
    std::optional<FileStamp> source;  // the file at path as it was last read or written
};

enum class RecoveryDecode {
    Ok,
    Foreign,  // not a recovery file of this program, or of a version it does not know
    Damaged,  // a recovery file, but cut short or changed: nothing of it is taken
};

struct [[nodiscard]] RecoveryDecodeResult {
    RecoveryDecode status = RecoveryDecode::Foreign;
    std::optional<RecoveryState> state;  // for Ok only
};

// The largest file EncodeRecovery makes, with the longest path it writes.
inline constexpr std::size_t kRecoveryPathLimit = 65535;
std::size_t RecoveryFileLimit();

// A path longer than kRecoveryPathLimit bytes is written empty: the dump comes back without its name.
std::vector<Byte> EncodeRecovery(const RecoveryState& state);
// Takes the whole state or nothing: magic, version, every field in range, and the checksum of all bytes.
RecoveryDecodeResult DecodeRecovery(std::span<const Byte> bytes);

}  // namespace orvo
