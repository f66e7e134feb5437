// Reading dumps and writing output for the tool, each failure reported on the error stream.
#pragma once

#include "dump_file.h"
#include "tool_args.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvo {

// Which files a dump is read from: any file, streams such as standard input or a fifo included, or only
// a regular file, for a dump that is read and then rewritten.
enum class DumpSource { AnyFile, RegularFile };

// The dump at path ("-" for standard input), or nothing after a message naming the file and the reason.
// A stream is read up to the size of the largest dump file and one byte. A copy that an unfinished save
// left of the file is noted on err either way.
std::optional<LoadedDump> LoadDumpReporting(const std::string& path, std::ostream& err,
                                            DumpSource source = DumpSource::AnyFile);

// Saves the dump as the editor saves it (checksums renewed, leading bytes kept, into a regular file only,
// the file's lock taken unless the caller holds it); false after a message.
bool SaveDumpReporting(const std::string& path, LoadedDump& dump, std::ostream& err,
                       SaveLock lock = SaveLock::Take);

// Writes the dump's file to path as SaveDumpReporting does (without the lock where args ignore it), or to out
// for "-", which must not be a terminal unless args force it; false after a message.
bool WriteDumpReporting(const std::string& path, LoadedDump& dump, const CommandArgs& args, std::ostream& out,
                        std::ostream& err);

// Writes text to out and flushes it; false after a message when the output cannot take it.
bool WriteOutputReporting(std::ostream& out, std::string_view text, std::ostream& err);

// Writes text to the file at path when there is one and it is not "-" (a regular file, a pipe or fifo
// with a reader, a terminal or the null device), else to out; false after a message.
bool WriteTextReporting(const std::optional<std::string>& path, std::ostream& out, std::string_view text,
                        std::ostream& err);

// The path a file operand is read from: standard input for "-".
std::string SourcePath(const std::string& path);

// The name of a file in messages: "standard input" for "-".
std::string FileNameShown(const std::string& path);

// False after a message when the output file out is the input file (out "-" is standard output) (by device
// and inode, so links and other spellings of its path count too): the command would destroy what it reads.
bool CheckOutputIsNotInput(const std::string& input, const std::optional<std::string>& out,
                           std::ostream& err);

// A text file's bytes as they were read: viewed as text, not copied into a string (it may be megabytes).
struct TextFile {
    std::vector<std::uint8_t> bytes;

    std::string_view Text() const { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }
};

// The text of the file at path ("-" for standard input), or nothing after a message when it cannot be
// read or holds more than maxBytes.
std::optional<TextFile> ReadTextReporting(const std::string& path, std::size_t maxBytes, std::ostream& err);

}  // namespace orvo
