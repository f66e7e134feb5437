// Tests of the bulk dump file: size rule, leading bytes, nibble coding, round trips and saving.
#include "dump_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace orvo {

namespace {

constexpr std::size_t kWellFormedSize = 29198;

std::vector<Byte> ReadBack(const std::string& path)
{
    ReadResult read = ReadFileBounded(path, 2 * kWellFormedSize);
    EXPECT_EQ(read.status, ReadStatus::Ok) << path;
    return read.bytes;
}

// Leading bytes that are never F0.
std::vector<Byte> LeadingBytes(std::size_t count)
{
    std::vector<Byte> bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<Byte>((i * 13 + 7) % 0xF0);
    return bytes;
}

// A well-formed file built byte by byte: a patterned image with checksums that follow the rule,
// each byte of offsets 5 to 14600 as its low nibble, then its high nibble.
std::vector<Byte> WellFormedFile(const std::vector<Byte>& leading)
{
    DumpImage image;
    for (std::size_t k = 1; k < 14601; ++k)
        image.bytes[k] = static_cast<Byte>(k * 37 + k / 256);
    RenewChecksums(image);
    std::vector<Byte> file = leading;
    file.insert(file.end(), image.bytes.begin(), image.bytes.begin() + 5);
    for (std::size_t k = 5; k <= 14600; ++k) {
        file.push_back(image.bytes[k] & 0x0F);
        file.push_back(image.bytes[k] >> 4);
    }
    file.push_back(0xF7);
    return file;
}

struct SizeCase {
    const char* name;
    std::size_t leading;
    int sizeChange;  // bytes added to (or removed from) the end of a well-formed file
    LoadStatus status;
};

const SizeCase kSizeCases[] = {
    // clang-format off
    {"ExactSizeLoads",                     0,    0,  LoadStatus::Ok},
    {"OneByteMoreIsRejected",              0,    1,  LoadStatus::WrongSize},
    {"OneByteLessIsRejected",              0,    -1, LoadStatus::WrongSize},
    {"ThreeLeadingBytesLoad",              3,    0,  LoadStatus::Ok},
    {"ThreeLeadingOneMoreIsRejected",      3,    1,  LoadStatus::WrongSize},
    {"ThreeLeadingOneLessIsRejected",      3,    -1, LoadStatus::WrongSize},
    {"MostLeadingBytesLoad",               4097, 0,  LoadStatus::Ok},
    {"MostLeadingOneLessIsRejected",       4097, -1, LoadStatus::WrongSize},
    // More leading bytes than the leading area holds: the scan stops there and the size no longer fits.
    {"TooManyLeadingBytesAreRejected",     4098, 0,  LoadStatus::WrongSize},
    {"FarTooManyLeadingBytesAreRejected",  9000, 0,  LoadStatus::WrongSize},
    // clang-format on
};

class SizeRuleTest : public testing::TestWithParam<SizeCase> {};

TEST_P(SizeRuleTest, AcceptsOnlyLeadingBytesPlusOneDump)
{
    const SizeCase& c = GetParam();
    const std::vector<Byte> leading = LeadingBytes(c.leading);
    std::vector<Byte> file = WellFormedFile(leading);
    file.resize(static_cast<std::size_t>(static_cast<int>(file.size()) + c.sizeChange), 0x01);
    const LoadResult result = DecodeDump(file);
    ASSERT_EQ(result.status, c.status);
    if (c.status != LoadStatus::Ok) {
        EXPECT_FALSE(result.dump.has_value());  // a rejected file yields no partial dump
        return;
    }
    ASSERT_TRUE(result.dump.has_value());
    const DumpImage& image = result.dump->image;
    EXPECT_EQ(result.dump->leading, static_cast<int>(c.leading));
    EXPECT_TRUE(std::equal(leading.begin(), leading.end(), image.bytes.begin() + 14602));
    EXPECT_EQ(image.bytes[14602 + c.leading], 0xF0);  // the byte that ended the leading bytes
    EXPECT_EQ(image.bytes[0], 0xF0);
    EXPECT_EQ(EncodeDump(image, result.dump->leading), file);
}

INSTANTIATE_TEST_SUITE_P(Files, SizeRuleTest, testing::ValuesIn(kSizeCases),
                         [](const auto& row) { return std::string(row.param.name); });

struct OddFileCase {
    const char* name;
    std::vector<Byte> file;
    LoadStatus status;
    int leading;
};

std::vector<Byte> Repeated(std::size_t count, Byte value)
{
    return std::vector<Byte>(count, value);
}

class OddFileTest : public testing::TestWithParam<OddFileCase> {};

TEST_P(OddFileTest, IsJudgedBySizeAlone)
{
    const LoadResult result = DecodeDump(GetParam().file);
    ASSERT_EQ(result.status, GetParam().status);
    ASSERT_EQ(result.dump.has_value(), GetParam().status == LoadStatus::Ok);
    if (result.dump) {
        EXPECT_EQ(result.dump->leading, GetParam().leading);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, OddFileTest,
    testing::Values(OddFileCase{"EmptyFileIsRejected", {}, LoadStatus::WrongSize, 0},
                    OddFileCase{"DumpSizedFileWithoutF0IsRejected", Repeated(kWellFormedSize, 0x00),
                                LoadStatus::WrongSize, 0},
                    // No F0 within the leading area's reach: the file cannot be held, whatever its size.
                    OddFileCase{"NoF0ButFittingSizeIsRejected", Repeated(4097 + kWellFormedSize, 0x00),
                                LoadStatus::WrongSize, 0},
                    OddFileCase{"F0JustPastTheLeadingAreaIsRejected",
                                [] {
                                    auto f = Repeated(4098 + kWellFormedSize, 0x00);
                                    f[4098] = 0xF0;
                                    return f;
                                }(),
                                LoadStatus::WrongSize, 0},
                    // Header, end byte and checksums are not checked.
                    OddFileCase{"AnyBytesAfterTheF0Load",
                                [] {
                                    auto f = Repeated(kWellFormedSize, 0xEE);
                                    f[0] = 0xF0;
                                    return f;
                                }(),
                                LoadStatus::Ok, 0}),
    [](const auto& row) { return std::string(row.param.name); });

// Bytes at the very end of readable memory: the page after them cannot be read, so that a read past their
// end stops the program in every build, not only under the address sanitizer.
class BytesBeforeAGuardPage {
public:
    explicit BytesBeforeAGuardPage(const std::vector<Byte>& bytes)
    {
        const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        const std::size_t readable = (bytes.size() + page - 1) / page * page;
        m_mapSize = readable + page;
        void* map = mmap(nullptr, m_mapSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (map == MAP_FAILED) {
            ADD_FAILURE() << "no memory mapped";
            return;
        }
        m_map = static_cast<Byte*>(map);
        if (mprotect(m_map + readable, page, PROT_NONE) != 0) ADD_FAILURE() << "no guard page";
        m_bytes = std::span<const Byte>(m_map + readable - bytes.size(), bytes.size());
        std::copy(bytes.begin(), bytes.end(), m_map + readable - bytes.size());
    }
    ~BytesBeforeAGuardPage()
    {
        if (m_map != nullptr) munmap(m_map, m_mapSize);
    }
    BytesBeforeAGuardPage(const BytesBeforeAGuardPage&) = delete;
    BytesBeforeAGuardPage& operator=(const BytesBeforeAGuardPage&) = delete;

    std::span<const Byte> Bytes() const { return m_bytes; }

private:
    Byte* m_map = nullptr;
    std::size_t m_mapSize = 0;
    std::span<const Byte> m_bytes;
};

// The decoder reads the file and not one byte beyond its end byte: the file ends where readable memory
// ends, and a decoder that reads past it is stopped in the child before the result is looked at.
TEST(DecodeDump, ReadsNothingPastTheEndOfTheFile)
{
    std::vector<Byte> file = WellFormedFile(LeadingBytes(3));
    file.back() = 0xE7;
    const BytesBeforeAGuardPage guarded(file);
    ASSERT_EXIT(std::exit(DecodeDump(guarded.Bytes()).status == LoadStatus::Ok ? 0 : 1),
                testing::ExitedWithCode(0), "")
        << "the decoder read past the end of the file";
    const LoadResult result = DecodeDump(guarded.Bytes());
    ASSERT_EQ(result.status, LoadStatus::Ok);
    EXPECT_EQ(result.dump->image.bytes[14601], 0xE7);
    EXPECT_EQ(EncodeDump(result.dump->image, result.dump->leading), file);
}

struct NibbleCase {
    const char* name;
    Byte low;   // file byte holding the low four bits
    Byte high;  // file byte holding the high four bits
    Byte decoded;
};

class NibbleTest : public testing::TestWithParam<NibbleCase> {};

TEST_P(NibbleTest, UsesOnlyTheLowFourBitsOfEachFileByte)
{
    const NibbleCase& c = GetParam();
    constexpr std::size_t kLeading = 3;
    constexpr std::size_t kImageOffset = 9000;  // inside program 13
    constexpr std::size_t kFileOffset = kLeading + 5 + 2 * (kImageOffset - 5);
    std::vector<Byte> file = WellFormedFile(LeadingBytes(kLeading));
    file[kFileOffset] = c.low;
    file[kFileOffset + 1] = c.high;
    const LoadResult result = DecodeDump(file);
    ASSERT_EQ(result.status, LoadStatus::Ok);
    EXPECT_EQ(result.dump->image.bytes[kImageOffset], c.decoded);
    const std::vector<Byte> saved = EncodeDump(result.dump->image, result.dump->leading);
    EXPECT_EQ(saved[kFileOffset], c.decoded & 0x0F);
    EXPECT_EQ(saved[kFileOffset + 1], c.decoded >> 4);
}

INSTANTIATE_TEST_SUITE_P(Bytes, NibbleTest,
                         testing::Values(NibbleCase{"HighBitsOfLowNibbleIgnored", 0x3A, 0x00, 0x0A},
                                         NibbleCase{"HighBitsOfHighNibbleIgnored", 0x05, 0xC7, 0x75},
                                         NibbleCase{"AllBitsSet", 0xFF, 0xFF, 0xFF},
                                         NibbleCase{"LowNibbleComesFirst", 0x01, 0x02, 0x21}),
                         [](const auto& row) { return std::string(row.param.name); });

struct FilePlaceCase {
    const char* name;
    std::size_t imageOffset;
    std::size_t fileOffset;  // of its low nibble, after the leading bytes
};

class FilePlaceTest : public testing::TestWithParam<FilePlaceCase> {};

TEST_P(FilePlaceTest, PutsEachImageByteAtItsFileOffset)
{
    constexpr int kLeading = 3;
    DumpImage image;
    image.bytes[GetParam().imageOffset] = 0xA5;
    const std::vector<Byte> file = EncodeDump(image, kLeading);
    ASSERT_EQ(file.size(), kLeading + kWellFormedSize);
    EXPECT_EQ(file[kLeading + GetParam().fileOffset], 0x05);
    EXPECT_EQ(file[kLeading + GetParam().fileOffset + 1], 0x0A);
}

INSTANTIATE_TEST_SUITE_P(Offsets, FilePlaceTest,
                         testing::Values(FilePlaceCase{"FirstDataByte", 5, 5},
                                         FilePlaceCase{"DataChecksumLow", 8197, 16389},
                                         FilePlaceCase{"DataChecksumHigh", 8198, 16391},
                                         FilePlaceCase{"FirstByteOfProgram1", 8199, 16393},
                                         FilePlaceCase{"ProgramChecksumLow", 14599, 29193},
                                         FilePlaceCase{"ProgramChecksumHigh", 14600, 29195}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(EncodeDump, WritesHeaderAndEndByteUncoded)
{
    DumpImage image;
    image.bytes = {0xF0, 0x12, 0x34, 0x56, 0x78};
    image.bytes[14601] = 0xE7;
    const std::vector<Byte> file = EncodeDump(image, 0);
    EXPECT_EQ(std::vector<Byte>(file.begin(), file.begin() + 5),
              (std::vector<Byte>{0xF0, 0x12, 0x34, 0x56, 0x78}));
    EXPECT_EQ(file.back(), 0xE7);
}

struct LeadingCountCase {
    int leading;
    std::size_t written;
};

class LeadingCountTest : public testing::TestWithParam<LeadingCountCase> {};

// A count outside what the leading area holds must not read outside it.
TEST_P(LeadingCountTest, WritesNoMoreLeadingBytesThanTheAreaHolds)
{
    DumpImage image;
    image.bytes[14602] = 0x33;
    const std::vector<Byte> file = EncodeDump(image, GetParam().leading);
    ASSERT_EQ(file.size(), GetParam().written + kWellFormedSize);
    EXPECT_EQ(file[GetParam().written], 0xF0);
}

INSTANTIATE_TEST_SUITE_P(Counts, LeadingCountTest,
                         testing::Values(LeadingCountCase{-5, 0}, LeadingCountCase{0, 0},
                                         LeadingCountCase{1, 1}, LeadingCountCase{4097, 4097},
                                         LeadingCountCase{5000, 4097}));

TEST(EncodeDump, DefaultImageGivesAFileThatLoads)
{
    const std::vector<Byte> file = EncodeDump(DumpImage{}, 0);
    const LoadResult result = DecodeDump(file);
    ASSERT_EQ(result.status, LoadStatus::Ok);
    EXPECT_EQ(result.dump->leading, 0);
    const DumpImage fresh;
    EXPECT_TRUE(
        std::equal(fresh.bytes.begin(), fresh.bytes.begin() + 14602, result.dump->image.bytes.begin()));
}

class SaveTest : public testing::TestWithParam<std::size_t> {};

TEST_P(SaveTest, ReproducesAWellFormedFileByteForByte)
{
    TempFolder folder;
    std::vector<Byte> original = WellFormedFile(LeadingBytes(GetParam()));
    original.back() = 0xE7;  // the end byte is carried as it stands, not put back to F7
    ASSERT_TRUE(WriteFileSafely(folder.File("in.syx"), original).ok());
    LoadResult loaded = LoadDump(folder.File("in.syx"));
    ASSERT_EQ(loaded.status, LoadStatus::Ok);
    EXPECT_EQ(loaded.dump->image.bytes[14601], 0xE7);
    ASSERT_TRUE(SaveDump(folder.File("out.syx"), loaded.dump->image, loaded.dump->leading).ok());
    EXPECT_EQ(ReadBack(folder.File("out.syx")), original);
}

TEST_P(SaveTest, SavingTwiceGivesIdenticalFiles)
{
    TempFolder folder;
    std::vector<Byte> file = WellFormedFile(LeadingBytes(GetParam()));
    file[GetParam() + 16389] = 0x0E;  // a wrong stored checksum, renewed by the first save
    LoadResult decoded = DecodeDump(file);
    ASSERT_EQ(decoded.status, LoadStatus::Ok);
    LoadedDump& dump = *decoded.dump;
    ASSERT_TRUE(SaveDump(folder.File("first.syx"), dump.image, dump.leading).ok());
    ASSERT_TRUE(SaveDump(folder.File("second.syx"), dump.image, dump.leading).ok());
    EXPECT_EQ(ReadBack(folder.File("first.syx")), ReadBack(folder.File("second.syx")));
}

INSTANTIATE_TEST_SUITE_P(LeadingCounts, SaveTest, testing::Values(0, 3, 4097));

TEST(SaveDump, RenewsWrongStoredChecksums)
{
    TempFolder folder;
    DumpImage image;
    image.bytes[100] = 0x21;   // data sum F0BF + 21
    image.bytes[9000] = 0x80;  // program sum 7380 + 80
    image.bytes[8197] = 0x12;  // stored checksums that follow no rule
    image.bytes[14600] = 0x34;
    ASSERT_TRUE(SaveDump(folder.File("out.syx"), image, 0).ok());
    EXPECT_EQ(StoredDataChecksum(image), 0xF0E0);
    EXPECT_EQ(StoredProgramChecksum(image), 0x7400);
    const std::vector<Byte> file = ReadBack(folder.File("out.syx"));
    ASSERT_EQ(file.size(), kWellFormedSize);
    EXPECT_EQ(std::vector<Byte>(file.begin() + 16389, file.begin() + 16393),
              (std::vector<Byte>{0x0, 0xE, 0x0, 0xF}));
    EXPECT_EQ(std::vector<Byte>(file.begin() + 29193, file.begin() + 29197),
              (std::vector<Byte>{0x0, 0x0, 0x4, 0x7}));
}

// A file with no bytes at all is a file of the wrong size like any other.
TEST(LoadDump, EmptyFileIsOfTheWrongSize)
{
    TempFolder folder;
    ASSERT_TRUE(WriteFileSafely(folder.File("empty.syx"), {}).ok());
    LoadResult result;
    ASSERT_NO_THROW(result = LoadDump(folder.File("empty.syx")));
    EXPECT_EQ(result.status, LoadStatus::WrongSize);
    EXPECT_FALSE(result.dump.has_value());
}

TEST(LoadDump, MissingFileCannotBeOpenedAndYieldsNoDump)
{
    TempFolder folder;
    const LoadResult result = LoadDump(folder.File("missing.syx"));
    EXPECT_EQ(result.status, LoadStatus::CannotOpen);
    EXPECT_EQ(result.file.error, FileError::NotFound);
    EXPECT_FALSE(result.dump.has_value());
}

}  // namespace

}  // namespace orvo
