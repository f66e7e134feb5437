// Reading dumps and writing output for the tool, each failure reported on the error stream.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "dump_file.h"

namespace orvo {

// The dump at path, or nothing after a message naming the file and the reason.
std::optional<LoadedDump> LoadDumpReporting(const std::string& path, std::ostream& err);

// Saves the dump as the editor saves it (checksums renewed, leading bytes kept); false after a message.
bool SaveDumpReporting(const std::string& path, LoadedDump& dump, std::ostream& err);

// Replaces the file at path with bytes safely; false after a message.
bool WriteFileReporting(const std::string& path, std::span<const Byte> bytes, std::ostream& err);

// Writes text to out and flushes it; false after a message when the output cannot take it.
bool WriteOutputReporting(std::ostream& out, std::string_view text, std::ostream& err);

}  // namespace orvo
