// Fuzz target: a held dump saved and read again. Saving renews the checksums by their rule and keeps the
// leading bytes; the saved file reads back as the same image, and saving that again changes nothing.
#include "dump_file.h"
#include "fuzz_target.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace orvo {

namespace {

// The checksum rule: the seed plus every byte of the range, modulo 65536.
std::uint16_t SumOf(const DumpImage& image, std::uint16_t seed, std::size_t offset, std::size_t size)
{
    unsigned sum = seed;
    for (std::size_t i = offset; i < offset + size; ++i)
        sum += image.bytes[i];
    return static_cast<std::uint16_t>(sum);
}

std::uint16_t StoredAt(const DumpImage& image, std::size_t offset)
{
    return static_cast<std::uint16_t>(image.bytes[offset] | image.bytes[offset + 1] << 8);
}

void CheckChecksums(const DumpImage& image)
{
    Require(StoredAt(image, kDataChecksumOffset) ==
                SumOf(image, kDataChecksumSeed, kDataSumOffset, kDataSumSize),
            "the data-block checksum follows its rule");
    Require(StoredAt(image, kProgramChecksumOffset) ==
                SumOf(image, kProgramChecksumSeed, kProgramBlockOffset, kProgramBlockSize),
            "the program-block checksum follows its rule");
}

}  // namespace

int FuzzOneInput(std::span<const Byte> file)
{
    LoadResult first = DecodeDump(file);
    if (!first.dump) return 0;
    LoadedDump& loaded = *first.dump;
    RenewChecksums(loaded.image);
    CheckChecksums(loaded.image);
    const std::vector<Byte> saved = EncodeDump(loaded.image, loaded.leading);
    const auto leading = static_cast<std::ptrdiff_t>(loaded.leading);
    Require(saved.size() == static_cast<std::size_t>(leading) + kFileDumpSize,
            "a saved file is one dump long");
    Require(std::equal(saved.begin(), saved.begin() + leading, file.begin()), "the leading bytes are kept");

    const LoadResult second = DecodeDump(saved);
    Require(second.dump.has_value(), "a saved file loads again");
    Require(second.dump->leading == loaded.leading, "the saved file has as many leading bytes");
    Require(second.dump->image.bytes == loaded.image.bytes, "the saved file reads back as the same image");
    Require(EncodeDump(second.dump->image, second.dump->leading) == saved, "saving again changes nothing");
    return 0;
}

}  // namespace orvo
