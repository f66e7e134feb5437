// The in-memory image of one bulk dump: its regions, the program records inside it and its two checksums.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace orvo {

using Byte = std::uint8_t;

// Image regions (offsets into DumpImage::bytes).
inline constexpr std::size_t kHeaderSize = 5;
inline constexpr std::size_t kDataBlockOffset = 5;
inline constexpr std::size_t kDataBlockSize = 8192;
inline constexpr std::size_t kDataChecksumOffset = 8197;
inline constexpr std::size_t kChecksumSize = 2;
inline constexpr std::size_t kProgramBlockOffset = 8199;
inline constexpr std::size_t kProgramCount = 100;
inline constexpr int kFirstProgram = 1;  // programs are numbered 1 to 100
inline constexpr int kLastProgram = kFirstProgram + static_cast<int>(kProgramCount) - 1;
inline constexpr std::size_t kProgramSize = 64;
inline constexpr std::size_t kProgramBlockSize = 6400;
inline constexpr std::size_t kProgramChecksumOffset = 14599;
inline constexpr std::size_t kEndByteOffset = 14601;
inline constexpr std::size_t kDumpSize = 14602;
inline constexpr std::size_t kLeadingAreaOffset = 14602;
inline constexpr std::size_t kLeadingAreaSize = 4098;
inline constexpr std::size_t kMaxLeadingBytes = 4097;
inline constexpr std::size_t kImageSize = 18700;

// The one data-block byte the program view shows, as the chain character of chains above 20.
inline constexpr std::size_t kChainCharacterOffset = 25;

// System Exclusive framing bytes.
inline constexpr Byte kSysExStart = 0xF0;
inline constexpr Byte kSysExEnd = 0xF7;
inline constexpr Byte kFirstStatusByte = 0x80;  // a byte from here on ends a System Exclusive message

// The file holds image offsets 5 to 14600 as nibble pairs (low four bits first, then high four bits).
inline constexpr std::size_t kNibbledOffset = 5;
inline constexpr std::size_t kNibbledCount = 14596;
inline constexpr std::size_t kNibbleSize = 2;
inline constexpr std::size_t kFileHeaderSize = kHeaderSize;
inline constexpr std::size_t kFileNibbledOffset = 5;
inline constexpr std::size_t kFileNibbledSize = 29192;
inline constexpr std::size_t kFileEndByteOffset = 29197;
inline constexpr std::size_t kFileDumpSize = 29198;

// Checksum rules: a seed plus the unsigned sum of a byte range, modulo 65536.
inline constexpr std::uint16_t kDataChecksumSeed = 0xF0BF;
inline constexpr std::size_t kDataSumOffset = 4;
inline constexpr std::size_t kDataSumSize = 8192;
inline constexpr std::uint16_t kProgramChecksumSeed = 0x7380;

static_assert(kDataBlockOffset == kHeaderSize);
static_assert(kDataChecksumOffset == kDataBlockOffset + kDataBlockSize);
static_assert(kProgramBlockOffset == kDataChecksumOffset + kChecksumSize);
static_assert(kProgramBlockSize == kProgramCount * kProgramSize);
static_assert(kProgramChecksumOffset == kProgramBlockOffset + kProgramBlockSize);
static_assert(kEndByteOffset == kProgramChecksumOffset + kChecksumSize);
static_assert(kDumpSize == kEndByteOffset + 1);
static_assert(kLeadingAreaOffset == kDumpSize);
static_assert(kLeadingAreaSize == kMaxLeadingBytes + 1);
static_assert(kImageSize == kLeadingAreaOffset + kLeadingAreaSize);
static_assert(kChainCharacterOffset >= kDataBlockOffset && kChainCharacterOffset < kDataChecksumOffset);
static_assert(kNibbledOffset == kHeaderSize);
static_assert(kNibbledCount == kEndByteOffset - kNibbledOffset);
static_assert(kFileNibbledOffset == kFileHeaderSize);
static_assert(kFileNibbledSize == kNibbledCount * kNibbleSize);
static_assert(kFileEndByteOffset == kFileNibbledOffset + kFileNibbledSize);
static_assert(kFileDumpSize == kFileEndByteOffset + 1);
// The data sum starts one byte below the data block and ends one byte short of its end.
static_assert(kDataSumOffset + 1 == kDataBlockOffset);
static_assert(kDataSumOffset + kDataSumSize + 1 == kDataChecksumOffset);

struct DumpImage {
    std::array<Byte, kImageSize> bytes;
    // All zeros framed by F0 and F7, so that saving it gives a file that loads again.
    DumpImage();

    // The image's regions: the five header bytes, the data block, the hundred program records, the end
    // byte, and the area that keeps the bytes before the start byte and the start byte itself.
    std::span<Byte, kHeaderSize> Header();
    std::span<const Byte, kHeaderSize> Header() const;
    std::span<Byte, kDataBlockSize> DataBlock();
    std::span<const Byte, kDataBlockSize> DataBlock() const;
    std::span<Byte, kProgramBlockSize> ProgramBlock();
    std::span<const Byte, kProgramBlockSize> ProgramBlock() const;
    Byte& EndByte();
    const Byte& EndByte() const;
    std::span<Byte, kLeadingAreaSize> LeadingArea();
    std::span<const Byte, kLeadingAreaSize> LeadingArea() const;
    // The data-block byte shown as the chain character of chains above 20.
    Byte ChainCharacter() const;
};

// One program record copied out of the image.
using ProgramRecord = std::array<Byte, kProgramSize>;

// The record of program n (kFirstProgram to kLastProgram) inside the image.
std::span<Byte, kProgramSize> ProgramRecordAt(DumpImage& image, int n);
std::span<const Byte, kProgramSize> ProgramRecordAt(const DumpImage& image, int n);

std::uint16_t ComputeDataChecksum(const DumpImage& image);
std::uint16_t ComputeProgramChecksum(const DumpImage& image);
std::uint16_t StoredDataChecksum(const DumpImage& image);
std::uint16_t StoredProgramChecksum(const DumpImage& image);

// Writes both computed checksums into the image, low byte first.
void RenewChecksums(DumpImage& image);

}  // namespace orvo
