// The dump image: default framing, program record access and the two checksum rules.
#include "dump_image.h"

#include <cassert>
#include <numeric>

namespace orvo {

namespace {

// Gives access to the parts of one flat byte array: fixed-size views of its areas, single program
// records, and the two checksums. The views own nothing; writing through one changes the image
// itself, and none may outlive it. Such edits leave the stored checksums as they were until
// RenewChecksums recomputes both. Records lie back to back from the start of the program block, so
// each number is kProgramSize bytes beyond the one before, and the number must be within
// kFirstProgram to kLastProgram.
std::size_t RecordOffset(int n)
{
    assert(n >= kFirstProgram && n <= kLastProgram);
    return kProgramBlockOffset + kProgramSize * static_cast<std::size_t>(n - kFirstProgram);
}

std::uint16_t SumBytes(const DumpImage& image, std::uint16_t seed, std::size_t offset, std::size_t size)
{
    const auto first = image.bytes.begin() + static_cast<std::ptrdiff_t>(offset);
    // The start value's type is also the type of the running sum, so it adds up in unsigned and is
    // cut to 16 bits only at the end: a total of 65540 becomes 4.
    const unsigned sum = std::accumulate(first, first + static_cast<std::ptrdiff_t>(size), unsigned{seed});
    return static_cast<std::uint16_t>(sum);  // modulo 65536
}

// Words are stored low byte first: the bytes 34 12 read as 0x1234.
std::uint16_t ReadWord(const DumpImage& image, std::size_t offset)
{
    return static_cast<std::uint16_t>(image.bytes[offset] | (image.bytes[offset + 1] << 8));
}

// Keeps the byte order ReadWord expects: 0x1234 is stored as 34, then 12.
void WriteWord(DumpImage& image, std::size_t offset, std::uint16_t value)
{
    image.bytes[offset] = static_cast<Byte>(value & 0xFF);
    image.bytes[offset + 1] = static_cast<Byte>(value >> 8);
}

}  // namespace

// Everything but the two framing bytes starts as zero, the stored checksums included, so they need
// RenewChecksums before they can be relied on to match.
DumpImage::DumpImage() : bytes{}
{
    bytes[0] = kSysExStart;
    bytes[kEndByteOffset] = kSysExEnd;
}

std::span<Byte, kHeaderSize> DumpImage::Header()
{
    return std::span(bytes).subspan<0, kHeaderSize>();
}

std::span<const Byte, kHeaderSize> DumpImage::Header() const
{
    return std::span(bytes).subspan<0, kHeaderSize>();
}

std::span<Byte, kDataBlockSize> DumpImage::DataBlock()
{
    return std::span(bytes).subspan<kDataBlockOffset, kDataBlockSize>();
}

std::span<const Byte, kDataBlockSize> DumpImage::DataBlock() const
{
    return std::span(bytes).subspan<kDataBlockOffset, kDataBlockSize>();
}

std::span<Byte, kProgramBlockSize> DumpImage::ProgramBlock()
{
    return std::span(bytes).subspan<kProgramBlockOffset, kProgramBlockSize>();
}

std::span<const Byte, kProgramBlockSize> DumpImage::ProgramBlock() const
{
    return std::span(bytes).subspan<kProgramBlockOffset, kProgramBlockSize>();
}

Byte& DumpImage::EndByte()
{
    return bytes[kEndByteOffset];
}

const Byte& DumpImage::EndByte() const
{
    return bytes[kEndByteOffset];
}

std::span<Byte, kLeadingAreaSize> DumpImage::LeadingArea()
{
    return std::span(bytes).subspan<kLeadingAreaOffset, kLeadingAreaSize>();
}

std::span<const Byte, kLeadingAreaSize> DumpImage::LeadingArea() const
{
    return std::span(bytes).subspan<kLeadingAreaOffset, kLeadingAreaSize>();
}

Byte DumpImage::ChainCharacter() const
{
    return bytes[kChainCharacterOffset];
}

// The span is built from a pointer and a size, so nothing here but the assertion in RecordOffset
// checks n; callers must pass a number in range.
std::span<Byte, kProgramSize> ProgramRecordAt(DumpImage& image, int n)
{
    return std::span<Byte, kProgramSize>(image.bytes.data() + RecordOffset(n), kProgramSize);
}

std::span<const Byte, kProgramSize> ProgramRecordAt(const DumpImage& image, int n)
{
    return std::span<const Byte, kProgramSize>(image.bytes.data() + RecordOffset(n), kProgramSize);
}

// The sum runs over its own range, kDataSumOffset and kDataSumSize, not over the range DataBlock()
// returns by name; a change to one does not move the other.
std::uint16_t ComputeDataChecksum(const DumpImage& image)
{
    return SumBytes(image, kDataChecksumSeed, kDataSumOffset, kDataSumSize);
}

std::uint16_t ComputeProgramChecksum(const DumpImage& image)
{
    return SumBytes(image, kProgramChecksumSeed, kProgramBlockOffset, kProgramBlockSize);
}

// Gives what the image holds, which may differ from ComputeDataChecksum after an edit or a load;
// comparing the two shows whether it still fits the data.
std::uint16_t StoredDataChecksum(const DumpImage& image)
{
    return ReadWord(image, kDataChecksumOffset);
}

std::uint16_t StoredProgramChecksum(const DumpImage& image)
{
    return ReadWord(image, kProgramChecksumOffset);
}

// Call this after the last edit, since any later change to the summed bytes can make the stored
// words stale again.
void RenewChecksums(DumpImage& image)
{
    WriteWord(image, kDataChecksumOffset, ComputeDataChecksum(image));
    WriteWord(image, kProgramChecksumOffset, ComputeProgramChecksum(image));
}

}  // namespace orvo
