// Tests of `orvo-tool resave` and `orvo-tool copy`: what the saved dump holds, and what stays as it was.
#include "dump_file.h"
#include "tool_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace orvo {

namespace {

// The dump's layout, written out here so that the checks do not lean on the code under test.
constexpr std::size_t kDataFirst = 5;
// Two bytes, low byte first, at 8197 and 8198; the records follow directly.
constexpr std::size_t kDataChecksum = 8197;
constexpr std::size_t kFirstRecord = 8199;
constexpr std::size_t kRecordSize = 64;
// 100 records of 64 bytes.
constexpr std::size_t kProgramsSize = 6400;
constexpr std::size_t kProgramChecksum = 14599;
// The program checksum takes 14599 and 14600, and one more byte at 14601 ends the dump.
constexpr std::size_t kDumpProper = 14602;
// The sum covers 4 to 8195, so it starts one byte before the area PatternedDump fills and stops
// short of byte 8196.
constexpr std::size_t kDataSumFirst = 4;
constexpr std::size_t kDataSumSize = 8192;
// The sums start from these values instead of 0 and wrap at 16 bits.
constexpr std::uint16_t kDataSeed = 0xF0BF;
constexpr std::uint16_t kProgramSeed = 0x7380;
// Without leading bytes; those come on top.
constexpr std::size_t kFileSize = 29198;
static_assert(kFirstRecord + kProgramsSize == kProgramChecksum);

// A dump whose every program byte differs, with stored checksums that do not follow the rule.
DumpImage PatternedDump(Byte seed)
{
    DumpImage image;
    for (std::size_t i = kDataFirst; i < kDataChecksum; ++i)
        image.bytes[i] = static_cast<Byte>(i * 7 + seed);
    // 64 * 13 is 832, or 64 modulo 256, so the pattern repeats every four records: programs 1 and
    // 5 of one dump are equal. Numbers for a copy within one dump must not differ by a multiple of
    // 4, or the copy would change nothing.
    for (std::size_t i = kFirstRecord; i < kProgramChecksum; ++i)
        image.bytes[i] = static_cast<Byte>(i * 13 + seed);
    for (const std::size_t at : {kDataChecksum, kDataChecksum + 1, kProgramChecksum, kProgramChecksum + 1})
        image.bytes[at] = 0x5A;
    return image;
}

// The dump at path; a file that does not load fails the test and gives a leading count of -1.
LoadedDump Load(const std::string& path)
{
    const LoadResult result = LoadDump(path);
    EXPECT_EQ(result.status, LoadStatus::Ok) << path;
    // The -1 matches no real count, so the caller's check of leading fails too, without an
    // exception from an empty optional.
    return result.dump.value_or(LoadedDump{DumpImage{}, -1});
}

// n counts from 1: program 1 starts at 8199 and program 100 at 8199 + 99 * 64 = 14535, ending
// right before the checksum.
Bytes Record(const DumpImage& image, int n)
{
    const auto first =
        image.bytes.begin() +
        static_cast<std::ptrdiff_t>(kFirstRecord + kRecordSize * static_cast<std::size_t>(n - 1));
    return Bytes(first, first + kRecordSize);
}

std::uint16_t Stored(const DumpImage& image, std::size_t offset)
{
    return static_cast<std::uint16_t>(image.bytes[offset] | image.bytes[offset + 1] << 8);
}

// The two checksums as the unit checks them.
void ExpectChecksumsFollowTheRule(const DumpImage& image)
{
    EXPECT_EQ(Stored(image, kDataChecksum), SumOf(image, kDataSeed, kDataSumFirst, kDataSumSize));
    EXPECT_EQ(Stored(image, kProgramChecksum), SumOf(image, kProgramSeed, kFirstRecord, kProgramsSize));
}

// The parameter tells whether the dump is saved over its own input.
class ResaveCommand : public testing::TestWithParam<bool> {};

TEST_P(ResaveCommand, RenewsTheChecksumsAndKeepsTheLeadingBytes)
{
    const bool inPlace = GetParam();
    TempFolder folder;
    const DumpImage original = PatternedDump(3);
    const std::string file = folder.File("dump.syx");
    const std::string out = inPlace ? file : folder.File("out.syx");
    WriteBytes(file, DumpFileBytes(original, "LEAD"));
    const ToolRun run = RunToolWith({"resave", file, out});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out + run.err, "");
    const Bytes saved = ReadBytes(out);
    ASSERT_EQ(saved.size(), 4u + kFileSize);
    EXPECT_EQ(std::string(saved.begin(), saved.begin() + 4), "LEAD");
    const LoadedDump loaded = Load(out);
    EXPECT_EQ(loaded.leading, 4);
    ExpectChecksumsFollowTheRule(loaded.image);
    // Everything but the checksums is as it was.
    DumpImage expected = original;
    // The new checksums are taken over from the result, having been verified just above; the
    // comparison then covers all the other bytes.
    for (const std::size_t at : {kDataChecksum, kDataChecksum + 1, kProgramChecksum, kProgramChecksum + 1})
        expected.bytes[at] = loaded.image.bytes[at];
    // Stops at kDumpProper because the loaded image keeps the file's leading bytes behind it, and
    // original has none there.
    EXPECT_TRUE(
        std::equal(expected.bytes.begin(), expected.bytes.begin() + kDumpProper, loaded.image.bytes.begin()));
    EXPECT_EQ(folder.Names().size(), inPlace ? 1u : 2u);  // no temporary file left behind
}

INSTANTIATE_TEST_SUITE_P(Targets, ResaveCommand, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& row) {
                             // GoogleTest puts this into the test's name, so it may contain
                             // letters, digits and underscores only.
                             return row.param ? "InPlace" : "ToOut";
                         });

struct CopyCase {
    int from;
    int onto;
    bool sameFile;
};

void PrintTo(const CopyCase& c, std::ostream* os)
{
    *os << c.from << " onto " << c.onto << (c.sameFile ? " in one dump" : "");
}

class CopyCommand : public testing::TestWithParam<CopyCase> {};

TEST_P(CopyCommand, ReplacesTheWholeRecordAndSavesTheDestination)
{
    const CopyCase& c = GetParam();
    TempFolder folder;
    const DumpImage source = PatternedDump(1);
    const DumpImage dest = c.sameFile ? source : PatternedDump(2);
    const std::string sourcePath = folder.File("src.syx");
    const std::string destPath = c.sameFile ? sourcePath : folder.File("dest.syx");
    // The two files have leading parts of different length, so the count found after the copy
    // shows whose were kept.
    WriteBytes(sourcePath, DumpFileBytes(source, "S"));
    if (!c.sameFile) WriteBytes(destPath, DumpFileBytes(dest, "DEST"));
    const Bytes sourceFile = ReadBytes(sourcePath);

    const ToolRun run =
        RunToolWith({"copy", sourcePath, std::to_string(c.from), destPath, std::to_string(c.onto)});
    ASSERT_EQ(run.status, 0) << run.err;

    const LoadedDump saved = Load(destPath);
    EXPECT_EQ(saved.leading, c.sameFile ? 1 : 4);
    // Compared with the image in memory, since in the same-file case the source on disk has been
    // rewritten.
    EXPECT_EQ(Record(saved.image, c.onto), Record(source, c.from));
    for (int n = 1; n <= 100; ++n)
        if (n != c.onto) {
            EXPECT_EQ(Record(saved.image, n), Record(dest, n)) << "program " << n;
        }
    // Everything before the data checksum must come from the destination; the checksum itself is
    // renewed.
    EXPECT_TRUE(
        std::equal(dest.bytes.begin(), dest.bytes.begin() + kDataChecksum, saved.image.bytes.begin()));
    ExpectChecksumsFollowTheRule(saved.image);
    if (!c.sameFile) {
        EXPECT_EQ(ReadBytes(sourcePath), sourceFile);
    }
}

// Covers the first and last record in both roles, equal numbers in two dumps, and one dump as both
// source and destination.
INSTANTIATE_TEST_SUITE_P(Programs, CopyCommand,
                         testing::Values(CopyCase{4, 9, false}, CopyCase{1, 100, false},
                                         CopyCase{100, 1, false}, CopyCase{7, 7, false},
                                         CopyCase{2, 3, true}));

}  // namespace

}  // namespace orvo
