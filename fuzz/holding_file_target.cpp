// Fuzz target: the holding file read from arbitrary bytes, then written and read again. The list holds
// exactly the whole records the count claims and the file has; writing it gives a file that reads back as
// the same list and is the very file read when that was whole.
#include "fuzz_target.h"
#include "holding_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace orvo {

namespace {

// The count field as its four bytes give it, little-endian and signed.
std::int64_t ClaimedCount(std::span<const Byte> file)
{
    std::uint32_t count = 0;
    for (std::size_t i = 0; i < kHoldingCountSize; ++i)
        count |= static_cast<std::uint32_t>(file[i]) << (8 * i);
    return static_cast<std::int32_t>(count);
}

// The count, then exactly that many records and nothing else.
bool IsExact(std::span<const Byte> file)
{
    if (file.size() < kHoldingCountSize) return false;
    const std::int64_t claimed = ClaimedCount(file);
    return claimed >= 0 &&
           file.size() - kHoldingRecordsOffset == static_cast<std::size_t>(claimed) * kHoldingRecordSize;
}

void CheckListing(std::span<const Byte> file, const HeldPrograms& held)
{
    if (file.size() < kHoldingCountSize) {
        Require(held.records.empty() && held.damaged, "a file shorter than its count lists nothing, damaged");
        return;
    }
    const std::int64_t claimed = ClaimedCount(file);
    const auto whole = static_cast<std::int64_t>((file.size() - kHoldingRecordsOffset) / kHoldingRecordSize);
    Require(static_cast<std::int64_t>(held.records.size()) == std::clamp<std::int64_t>(claimed, 0, whole),
            "the list holds the claimed records that lie wholly in the file");
    for (std::size_t i = 0; i < held.records.size(); ++i) {
        const auto record = file.subspan(kHoldingRecordsOffset + i * kHoldingRecordSize, kHoldingRecordSize);
        Require(std::equal(record.begin(), record.end(), held.records[i].begin()),
                "each listed record is its bytes of the file");
    }
    // Records that a count claims but the file lacks, or a negative count, mark it damaged; the count and
    // exactly its records do not.
    if (claimed < 0 || claimed > whole) Require(held.damaged, "a file lacking claimed records is damaged");
    if (IsExact(file)) Require(!held.damaged, "the count and its records alone are no damage");
}

void CheckRoundTrip(std::span<const Byte> file, const HeldPrograms& held)
{
    const std::vector<Byte> written = EncodeHoldingFile(held.records);
    Require(written.size() == kHoldingRecordsOffset + held.records.size() * kHoldingRecordSize,
            "a written file is its count and its records");
    const HeldPrograms again = DecodeHoldingFile(written);
    Require(!again.damaged && again.records == held.records, "a written file reads back as the same list");
    if (IsExact(file))
        Require(std::equal(file.begin(), file.end(), written.begin(), written.end()),
                "a whole file is written back byte for byte");
}

}  // namespace

int FuzzOneInput(std::span<const Byte> file)
{
    const HeldPrograms held = DecodeHoldingFile(file);
    CheckListing(file, held);
    CheckRoundTrip(file, held);
    return 0;
}

}  // namespace orvo
