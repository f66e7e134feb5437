// Checking one bulk dump file: its framing, both checksums, the nibble coding, and per program what the
// editor shows but cannot edit.
#pragma once

#include "dump_image.h"

#include <span>
#include <string>
#include <vector>

namespace orvo {

// An error makes the file unloadable or damaged: its framing, a checksum, the nibble coding, its size. A
// note is something the editor carries, shows and saves but cannot edit (a chain beyond 1 to 20, a variant
// the effect lacks, a name's control bytes), which may well come from the unit itself.
enum class Severity { Error, Note };

struct Finding {
    Severity severity = Severity::Error;
    int program = 0;   // 1 to 100, or 0 for a finding about the file
    std::string what;  // "chain 0 is none of 1 to 20"
    bool operator==(const Finding&) const = default;
};

inline constexpr int kWholeFile = 0;

// The findings about the bytes of a whole file, file findings first, then program by program.
[[nodiscard]] std::vector<Finding> CheckDumpFile(std::span<const Byte> file);

// The finding about a file longer than the largest bulk dump file, which is not read.
[[nodiscard]] Finding FileTooLargeFinding();

}  // namespace orvo
