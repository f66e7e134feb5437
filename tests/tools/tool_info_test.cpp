// Tests of `orvo-tool info`: leading bytes, stored and computed checksums, and the program entries.
#include "dump_image.h"
#include "tool_test_support.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace orvo {

namespace {

std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

ToolRun InfoOf(const DumpImage& image, const std::string& leading = {})
{
    TempFolder folder;
    const std::string path = folder.File("dump.syx");
    WriteBytes(path, DumpFileBytes(image, leading));
    return RunToolWith({"info", path});
}

TEST(InfoCommand, ListsLeadingBytesChecksumsAndOneEntryPerProgram)
{
    DumpImage image;
    ProgramRecordAt(image, 1)[20] = 0x10;    // the program sum: 7380 + 10
    ProgramRecordAt(image, 100)[63] = 0x05;  // ... + 05
    image.bytes[4] = 0x22;                   // the data sum starts at offset 4: F0BF + 22
    image.bytes[8197] = 0x34;                // stored checksums, low byte first
    image.bytes[8198] = 0x12;
    image.bytes[14599] = 0xCD;
    image.bytes[14600] = 0xAB;
    const ToolRun run = InfoOf(image, "xyz");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = LinesOf(run.out);
    ASSERT_EQ(lines.size(), 103u);
    EXPECT_EQ(lines[0], "leading bytes: 3");
    EXPECT_EQ(lines[1], "data checksum: stored 1234, computed F0E1");
    EXPECT_EQ(lines[2], "program checksum: stored ABCD, computed 7395");
    EXPECT_EQ(lines[3], "  1.");  // a name of zero bytes is empty
    EXPECT_EQ(lines[12], " 10.");
    EXPECT_EQ(lines[102], "100.");
}

TEST(InfoCommand, ShowsChecksumsThatWrapAtSixteenBits)
{
    DumpImage image;
    // 141 bytes FF and one byte 0D add up to 8C80, and 7380 + 8C80 = 10000: the program sum wraps to 0.
    for (int i = 0; i < 141; ++i)
        ProgramRecordAt(image, i / 64 + 1)[static_cast<std::size_t>(i % 64)] = 0xFF;
    ProgramRecordAt(image, 3)[63] = 0x0D;
    image.bytes[14599] = 0x11;  // a stored value that differs from the computed one
    image.bytes[14600] = 0x22;
    const ToolRun run = InfoOf(image);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(LinesOf(run.out)[2], "program checksum: stored 2211, computed 0000");
}

struct NameCase {
    const char* label;
    std::string bytes;  // the seven name bytes as stored
    std::string shown;  // UTF-8
};

void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << c.label;
}

class InfoEntries : public testing::TestWithParam<NameCase> {};

TEST_P(InfoEntries, ShowTheNameUpToItsFirstZeroByteDecodedToUtf8)
{
    DumpImage image;
    SetProgram(image, 7, ProgramSpec{.name = GetParam().bytes});
    const ToolRun run = InfoOf(image);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(LinesOf(run.out)[3 + 6], "  7." + GetParam().shown);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Names, InfoEntries,
    testing::Values(
        NameCase{"seven letters",       "ABCDEFG",                 "ABCDEFG"},
        NameCase{"trailing blanks kept", "Hall   ",                "Hall   "},
        NameCase{"ends at zero",        std::string("AB\0CDEF", 7), "AB"},
        NameCase{"starts with zero",    std::string("\0BCDEFG", 7), ""},
        NameCase{"latin letter",        "Caf\xE9",                 "Caf\xC3\xA9"},
        NameCase{"euro sign 0x80",      "\x80uro",                 "\xE2\x82\xACuro"},
        NameCase{"byte 0xFF",           "\xFF",                    "\xC3\xBF"},
        // Control bytes would reach the terminal as commands; they show as U+FFFD, one per byte.
        NameCase{"escape sequence",     "A\x1B[2J",                "A\xEF\xBF\xBD[2J"},
        NameCase{"form feed",           "A\x0C" "B",               "A\xEF\xBF\xBD" "B"},
        NameCase{"undefined 0x9D",      "\x9D" "x",                "\xEF\xBF\xBDx"},
        // The soft hyphen (0xAD) is invisible on most terminals: it is shown as its escape.
        NameCase{"soft hyphen 0xAD",    "A\xAD" "B",               "A\\u00ADB"}));
// clang-format on

}  // namespace

}  // namespace orvo
