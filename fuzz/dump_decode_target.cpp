// Fuzz target: the dump decoder on arbitrary bytes. A file is held exactly when an F0 stands among its first
// bytes and the dump behind it has the size of one; what is held is the file, byte for byte.
#include "dump_file.h"
#include "fuzz_target.h"

#include <algorithm>
#include <cstddef>

namespace orvo {

namespace {

// The position of the first F0 of the file, or the file's size when it has none.
std::size_t FirstSysExStart(std::span<const Byte> file)
{
    return static_cast<std::size_t>(std::find(file.begin(), file.end(), kSysExStart) - file.begin());
}

Byte DecodedByte(std::span<const Byte> dump, std::size_t imageOffset)
{
    const std::size_t at = kFileNibbledOffset + kNibbleSize * (imageOffset - kNibbledOffset);
    return static_cast<Byte>((dump[at] & 0x0F) | (dump[at + 1] & 0x0F) << 4);
}

void CheckHeldDump(std::span<const Byte> file, const LoadedDump& loaded)
{
    const auto leading = static_cast<std::size_t>(loaded.leading);
    const auto& bytes = loaded.image.bytes;
    Require(leading <= kMaxLeadingBytes, "no more leading bytes than the leading area holds");
    Require(file.size() == leading + kFileDumpSize, "a held file is its leading bytes and one dump");
    Require(
        std::none_of(file.begin(), file.begin() + loaded.leading, [](Byte b) { return b == kSysExStart; }),
        "no leading byte is an F0");
    Require(std::equal(file.begin(), file.begin() + loaded.leading + 1, bytes.begin() + kLeadingAreaOffset),
            "the leading area holds the leading bytes and the byte behind them");
    const std::span<const Byte> dump = file.subspan(leading);
    Require(dump[0] == kSysExStart, "a held dump starts with its F0");
    Require(std::equal(dump.begin(), dump.begin() + kFileHeaderSize, bytes.begin()),
            "the header is kept as is");
    for (std::size_t k = kNibbledOffset; k < kEndByteOffset; ++k)
        Require(bytes[k] == DecodedByte(dump, k), "each image byte is the low nibbles of its file byte pair");
    Require(bytes[kEndByteOffset] == dump[kFileEndByteOffset], "the end byte is kept as is");
}

}  // namespace

int FuzzOneInput(std::span<const Byte> file)
{
    const LoadResult result = DecodeDump(file);
    Require(result.status == LoadStatus::Ok || result.status == LoadStatus::WrongSize,
            "decoding a file gives Ok or WrongSize");
    Require(result.dump.has_value() == (result.status == LoadStatus::Ok), "a dump comes with Ok only");
    const std::size_t start = FirstSysExStart(file);
    const bool holdable = start <= kMaxLeadingBytes && file.size() == start + kFileDumpSize;
    Require((result.status == LoadStatus::Ok) == holdable,
            "exactly a dump behind its F0 and few enough leading bytes is held");
    if (result.dump) CheckHeldDump(file, *result.dump);
    return 0;
}

}  // namespace orvo
