// Checking one bulk dump file: its framing, both checksums, the nibble coding, and per program what the
// editor would show oddly or the unit may refuse.
#pragma once

#include "dump_image.h"

#include <span>
#include <string>
#include <vector>

namespace orvo {

// An error is something the unit may refuse or read otherwise than the editor does; a note is something
// the editor shows or keeps in its own way that does the unit no harm.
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
