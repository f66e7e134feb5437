// The holding file of cut programs: its byte format, its reading and writing, and the program entries of the
// lists.
#pragma once

#include "dump_image.h"
#include "safe_file.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvo {

// The holding file lies in the current working directory.
inline constexpr char kHoldingFileName[] = "orvo_data.tmp";

// Layout: a little-endian signed 32-bit record count, then the records one after the other.
inline constexpr std::size_t kHoldingCountSize = 4;
inline constexpr std::size_t kHoldingRecordsOffset = kHoldingCountSize;
inline constexpr std::size_t kHoldingRecordSize = kProgramSize;
static_assert(kHoldingRecordSize == sizeof(ProgramRecord));

// The most records a paste lists: far more than a user gathers by double-clicks, and a bound on what a
// holding file makes the editor read and hold.
inline constexpr std::size_t kMaxHeldRecords = 65536;
inline constexpr std::size_t kMaxHoldingFileSize =
    kHoldingRecordsOffset + kMaxHeldRecords * kHoldingRecordSize;

// What a holding file holds: the count's records, in file order, as far as they lie wholly in the file,
// and never more than kMaxHeldRecords; bytes after them are not part of the file. damaged is true when
// records are missing: a file shorter than the count field, a negative count, a count that claims more
// records than the file holds, or more than kMaxHeldRecords.
struct [[nodiscard]] HeldPrograms {
    std::vector<ProgramRecord> records;
    bool damaged = false;
};

std::vector<Byte> EncodeHoldingFile(std::span<const ProgramRecord> records);
HeldPrograms DecodeHoldingFile(std::span<const Byte> bytes);

// Replaces the file whole, or leaves the old one untouched on failure.
FileResult WriteHoldingFile(const std::string& path, std::span<const ProgramRecord> records);

// The programs of the holding file at path, reading no more than kMaxHoldingFileSize bytes of it and
// never waiting on it; nothing when it cannot be read or is no regular file.
[[nodiscard]] std::optional<HeldPrograms> ReadHoldingFile(const std::string& path);

// Program n (1 to kProgramCount) of the 100 records the transfer dialogs are given.
std::span<const Byte, kProgramSize> RecordInBlock(std::span<const Byte, kProgramBlockSize> programs, int n);

// "%3d." with the program number: the part of a program entry before the name.
std::string ProgramEntryPrefix(int n);

// The program entry "%3d.%s": the number part followed by the name's raw bytes up to the first zero.
// On screen the name is shown decoded as dump text after ProgramEntryPrefix.
std::string ProgramEntry(int n, std::span<const Byte, kProgramSize> record);

// The program number at the start of an entry: decimal digits after leading blanks, up to the full
// stop. No number, or a number outside 1 to kProgramCount, gives nothing.
std::optional<int> ProgramNumberOfEntry(std::string_view entry);

}  // namespace orvo
