// Tests of the dump image: default framing, program record places and the two checksum rules.
#include "dump_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>

namespace orvo {

namespace {

TEST(DumpImage, DefaultImageIsZerosFramedByStartAndEndByte)
{
    const DumpImage image;
    EXPECT_EQ(image.bytes[0], 0xF0);
    EXPECT_EQ(image.bytes[14601], 0xF7);
    EXPECT_EQ(std::count(image.bytes.begin(), image.bytes.end(), Byte{0}), 18700 - 2);
}

struct ImageRegion {
    const char* name;
    std::size_t offset;  // where the region lies in the image, as the dump's layout puts it
    std::size_t size;
    std::span<const Byte> (*of)(const DumpImage&);
};

// clang-format off
const ImageRegion kImageRegions[] = {
    {"Header",          0,    5, [](const DumpImage& i) -> std::span<const Byte> { return i.Header(); }},
    {"DataBlock",       5, 8192, [](const DumpImage& i) -> std::span<const Byte> { return i.DataBlock(); }},
    {"ProgramBlock", 8199, 6400, [](const DumpImage& i) -> std::span<const Byte> { return i.ProgramBlock(); }},
    {"EndByte",     14601,    1, [](const DumpImage& i) { return std::span<const Byte>(&i.EndByte(), 1); }},
    {"LeadingArea", 14602, 4098, [](const DumpImage& i) -> std::span<const Byte> { return i.LeadingArea(); }},
};
// clang-format on

class ImageRegionTest : public testing::TestWithParam<ImageRegion> {};

// A region is the bytes at its place, in the const image and the changeable one alike.
TEST_P(ImageRegionTest, IsTheBytesAtItsPlace)
{
    const ImageRegion& c = GetParam();
    DumpImage image;
    const std::span<const Byte> region = c.of(image);
    EXPECT_EQ(region.data(), image.bytes.data() + c.offset);
    EXPECT_EQ(region.size(), c.size);
}

INSTANTIATE_TEST_SUITE_P(Regions, ImageRegionTest, testing::ValuesIn(kImageRegions),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(DumpImage, ChangeableRegionsWriteIntoTheImage)
{
    DumpImage image;
    image.Header()[4] = 1;
    image.DataBlock()[0] = 2;
    image.ProgramBlock()[6399] = 3;
    image.EndByte() = 4;
    image.LeadingArea()[4097] = 5;
    EXPECT_EQ(image.bytes[4], 1);
    EXPECT_EQ(image.bytes[5], 2);
    EXPECT_EQ(image.bytes[14598], 3);
    EXPECT_EQ(image.bytes[14601], 4);
    EXPECT_EQ(image.bytes[18699], 5);
    image.bytes[25] = 0x5A;
    EXPECT_EQ(image.ChainCharacter(), 0x5A);
}

struct RecordPlace {
    int program;
    std::size_t offset;
};

class ProgramRecordAtTest : public testing::TestWithParam<RecordPlace> {};

TEST_P(ProgramRecordAtTest, AddressesTheProgramsBytesInsideTheImage)
{
    DumpImage image;
    const auto record = ProgramRecordAt(image, GetParam().program);
    EXPECT_EQ(static_cast<std::size_t>(record.data() - image.bytes.data()), GetParam().offset);
    const DumpImage& constImage = image;
    EXPECT_EQ(ProgramRecordAt(constImage, GetParam().program).data(), record.data());
    record[63] = 0x5A;  // a write through the record lands in the image
    EXPECT_EQ(image.bytes[GetParam().offset + 63], 0x5A);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, ProgramRecordAtTest,
    testing::Values(RecordPlace{1, 8199}, RecordPlace{2, 8263}, RecordPlace{50, 11335},
                    RecordPlace{100, 14535}));  // its last byte, 14598, lies just before the program checksum

struct ChecksumCase {
    const char* name;
    std::size_t offset;  // first byte set
    std::size_t count;   // number of bytes set
    Byte value;
    std::uint16_t data;
    std::uint16_t program;
};

// Seeds F0BF and 7380; the data sum covers offsets 4 to 8195, the program sum 8199 to 14598.
const ChecksumCase kChecksumCases[] = {
    // clang-format off
    {"NothingSetGivesTheSeeds",          0,     0,   0x00, 0xF0BF, 0x7380},
    {"HeaderByte3IsNotSummed",           3,     1,   0xFF, 0xF0BF, 0x7380},
    {"HeaderByte4IsSummed",              4,     1,   0x01, 0xF0C0, 0x7380},
    {"Offset8195IsSummed",               8195,  1,   0x10, 0xF0CF, 0x7380},
    {"Offset8196IsNotSummed",            8196,  1,   0xFF, 0xF0BF, 0x7380},
    {"DataSumWraps",                     5,     16,  0xFF, 0x00AF, 0x7380},  // F0BF + FF0 = 100AF
    {"OldChecksumBytesAreNotSummed",     8197,  2,   0xFF, 0xF0BF, 0x7380},
    {"FirstProgramByteIsSummed",         8199,  1,   0x01, 0xF0BF, 0x7381},
    {"LastProgramByteIsSummed",          14598, 1,   0xFF, 0xF0BF, 0x747F},
    {"ProgramSumWraps",                  8199,  142, 0xFF, 0xF0BF, 0x00F2},  // 7380 + 8D72 = 100F2
    {"ProgramChecksumBytesAreNotSummed", 14599, 3,   0xFF, 0xF0BF, 0x7380},
    {"LeadingAreaIsNotSummed",           14602, 4098, 0xFF, 0xF0BF, 0x7380},
    // clang-format on
};

class ChecksumTest : public testing::TestWithParam<ChecksumCase> {};

TEST_P(ChecksumTest, RenewStoresEachSumLowByteFirst)
{
    const ChecksumCase& c = GetParam();
    DumpImage image;
    std::fill_n(image.bytes.begin() + static_cast<std::ptrdiff_t>(c.offset), c.count, c.value);
    EXPECT_EQ(ComputeDataChecksum(image), c.data);
    EXPECT_EQ(ComputeProgramChecksum(image), c.program);
    RenewChecksums(image);
    EXPECT_EQ(image.bytes[8197], c.data & 0xFF);
    EXPECT_EQ(image.bytes[8198], c.data >> 8);
    EXPECT_EQ(image.bytes[14599], c.program & 0xFF);
    EXPECT_EQ(image.bytes[14600], c.program >> 8);
    EXPECT_EQ(StoredDataChecksum(image), c.data);
    EXPECT_EQ(StoredProgramChecksum(image), c.program);
}

INSTANTIATE_TEST_SUITE_P(Rules, ChecksumTest, testing::ValuesIn(kChecksumCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace

}  // namespace orvo
