// The holding file of cut programs: its byte format, its reading and writing, and the program entries of the
// lists.
#include "holding_file.h"

#include "name_text.h"
#include "program_layout.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace orvo {

namespace {

constexpr int kByteBits = 8;
// Enough for any int: the longest, "-2147483648.", takes 12 characters and the closing zero.
constexpr std::size_t kEntryPrefixCapacity = 16;
constexpr int kDecimalBase = 10;

void AppendCount(std::vector<Byte>& out, std::int32_t count)
{
    const auto value = static_cast<std::uint32_t>(count);
    // Shifting puts the lowest byte first whatever the machine's own byte order: a count of 300
    // (hexadecimal 12C) becomes 2C 01 00 00.
    for (std::size_t i = 0; i < kHoldingCountSize; ++i)
        out.push_back(static_cast<Byte>(value >> (kByteBits * i)));
}

std::int32_t ReadCount(std::span<const Byte> bytes)
{
    // The value is gathered unsigned, so that no shift runs into a sign bit, and turned signed at
    // the end: FF FF FF FF reads as -1. The caller must supply at least four bytes.
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < kHoldingCountSize; ++i)
        value |= static_cast<std::uint32_t>(bytes[i]) << (kByteBits * i);
    return static_cast<std::int32_t>(value);
}

ProgramRecord CopyRecord(std::span<const Byte> bytes)
{
    ProgramRecord record{};
    // The span may run on past the record, but must hold at least one whole record.
    std::copy_n(bytes.begin(), kHoldingRecordSize, record.begin());
    return record;
}

}  // namespace

std::vector<Byte> EncodeHoldingFile(std::span<const ProgramRecord> records)
{
    std::vector<Byte> out;
    out.reserve(kHoldingRecordsOffset + records.size() * kHoldingRecordSize);
    AppendCount(out, static_cast<std::int32_t>(records.size()));
    for (const ProgramRecord& record : records)
        out.insert(out.end(), record.begin(), record.end());
    return out;
}

HeldPrograms DecodeHoldingFile(std::span<const Byte> bytes)
{
    HeldPrograms held;
    if (bytes.size() < kHoldingCountSize) {
        held.damaged = true;
        return held;
    }
    // The count is untrusted input, widened to 64 bits so that it compares with the record numbers
    // below without a sign mix-up.
    const std::int64_t count = ReadCount(bytes);
    const std::span<const Byte> body = bytes.subspan(kHoldingRecordsOffset);
    // Integer division leaves out a record cut off at the end of the file.
    const auto whole = static_cast<std::int64_t>(std::min(body.size() / kHoldingRecordSize, kMaxHeldRecords));
    // With three and a half records in the body, whole is 3: a count of 5 lists 3 and is damaged,
    // 2 lists 2 and is not, and -1 lists none and is damaged.
    const std::int64_t listed = std::clamp<std::int64_t>(count, 0, whole);
    // Reserving by listed, not by count, keeps a false count from demanding memory for records
    // that are not there.
    held.records.reserve(static_cast<std::size_t>(listed));
    for (std::int64_t i = 0; i < listed; ++i)
        held.records.push_back(CopyRecord(body.subspan(static_cast<std::size_t>(i) * kHoldingRecordSize)));
    held.damaged = count != listed;
    return held;
}

FileResult WriteHoldingFile(const std::string& path, std::span<const ProgramRecord> records)
{
    const std::vector<Byte> bytes = EncodeHoldingFile(records);
    return WriteFileSafely(path, bytes);
}

// The count and the records it can list are all at the head of the file; what follows is not read.
std::optional<HeldPrograms> ReadHoldingFile(const std::string& path)
{
    const ReadResult read = ReadFileBounded(path, kMaxHoldingFileSize, ReadPolicy{.headOnly = true});
    // Only a failed read gives nothing; a damaged file still returns its usable records, with
    // damaged set.
    if (read.status != ReadStatus::Ok) return std::nullopt;
    return DecodeHoldingFile(read.bytes);
}

std::span<const Byte, kProgramSize> RecordInBlock(std::span<const Byte, kProgramBlockSize> programs, int n)
{
    // Program 1 starts at offset 0, hence n - 1. The result is a view into programs, which must
    // outlive it, and n is not checked here.
    return programs.subspan(static_cast<std::size_t>(n - 1) * kProgramSize).first<kProgramSize>();
}

std::string ProgramEntryPrefix(int n)
{
    char text[kEntryPrefixCapacity];
    // The width of three lines up the names: "  7.", " 42.", "100.".
    std::snprintf(text, sizeof text, "%3d.", n);
    return text;
}

std::string ProgramEntry(int n, std::span<const Byte, kProgramSize> record)
{
    return ProgramEntryPrefix(n) + NameBytes(NameOfRecord(record));
}

std::optional<int> ProgramNumberOfEntry(std::string_view entry)
{
    // An entry of blanks alone finds nothing, and the minimum turns that into the entry's size,
    // where substr gives an empty text instead of throwing.
    const std::size_t start = std::min(entry.find_first_not_of(' '), entry.size());
    // Without a full stop the digits run to the end of the entry, as substr cuts the length to
    // what is there.
    const std::size_t stop = entry.find('.', start);
    int number = 0;
    for (const char digit : entry.substr(start, stop - start)) {
        if (digit < '0' || digit > '9') return std::nullopt;
        number = number * kDecimalBase + (digit - '0');
        // Testing after each digit keeps number from overflowing on long input: "1234" is refused
        // at 123.
        if (number > kLastProgram) return std::nullopt;
    }
    // This also catches an entry without digits, which leaves number at 0.
    if (number < kFirstProgram) return std::nullopt;
    return number;
}

}  // namespace orvo
