// Tests of the printed page: the page tables of a range and the position and text of every line of a page.
#include "page_layout.h"
#include "program_layout.h"
#include "value_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace orvo {

namespace {

constexpr char kHeader[] = "- A3 System Exclusive editor - Page Nr.";
constexpr char kNumberLine[] = "Program Nr. : ";

// The default chain 2 has a layout, so a program built from defaults prints its block lines too.
struct ProgramFields {
    int chain = 2;
    std::string name = "PROGRAM";  // seven name bytes
    int volume = 5;
    int threshold = 3;
};

// The record is a view into the image, so these writes are what LayOutPage later reads. The name
// must hold at least kNameSize characters, because each is read by index; shorter names are
// therefore given with explicit zero bytes.
void SetProgram(DumpImage& image, int n, const ProgramFields& fields)
{
    const auto record = ProgramRecordAt(image, n);
    record[kChainByte] = static_cast<Byte>(fields.chain);
    record[kVolumeByte] = static_cast<Byte>(fields.volume);
    record[kThresholdByte] = static_cast<Byte>(fields.threshold);
    for (std::size_t i = 0; i < kNameSize; ++i)
        record[kNameOffset + i] = static_cast<Byte>(fields.name[i]);
}

std::vector<int> ProgramNumbersOn(const std::vector<TextOutput>& lines)
{
    std::vector<int> numbers;
    // sizeof counts the closing zero of the literal, hence the - 1: 14 characters are skipped and
    // stoi reads the number behind them. Numbers come out in printing order.
    for (const TextOutput& line : lines)
        if (line.text.starts_with(kNumberLine))
            numbers.push_back(std::stoi(line.text.substr(sizeof kNumberLine - 1)));
    return numbers;
}

std::string PadLeft(const std::string& text, std::size_t width)
{
    // The width test comes first because the subtraction is unsigned and would wrap for a text
    // wider than the column.
    return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

// Page tables

struct RangeCase {
    int from, to;
    int pages;
    int lastFirst, lastEnd;  // programs of the last page: lastFirst to lastEnd - 1
};

// Readable case names for the test list.
void PrintTo(const RangeCase& c, std::ostream* os)
{
    *os << c.from << " to " << c.to;
}

class PageTables : public testing::TestWithParam<RangeCase> {};

// Page numbers start at 1 but the table's entries at 0, so the last page is entry pageCount - 1.
TEST_P(PageTables, SplitTheCorrectedRangeIntoPagesOfFive)
{
    const RangeCase& c = GetParam();
    const PageTable pages = MakePageTable(c.from, c.to);
    ASSERT_EQ(pages.pageCount, c.pages);
    EXPECT_EQ(pages.first[static_cast<std::size_t>(c.pages - 1)], c.lastFirst);
    EXPECT_EQ(pages.end[static_cast<std::size_t>(c.pages - 1)], c.lastEnd);
}

// The end of a page is one past its last program: 1 to 100 makes 20 pages, the last from 96 to
// 101. Both ends are clamped before they are compared, so 3 to -4 first becomes 3 to 1 and then
// program 3 alone.
INSTANTIATE_TEST_SUITE_P(Ranges, PageTables,
                         testing::Values(RangeCase{1, 100, 20, 96, 101}, RangeCase{1, 6, 2, 6, 7},
                                         RangeCase{7, 7, 1, 7, 8}, RangeCase{1, 5, 1, 1, 6},
                                         RangeCase{0, 3, 1, 1, 4},          // first below 1 becomes 1
                                         RangeCase{-20, 250, 20, 96, 101},  // both ends outside 1 to 100
                                         RangeCase{50, 10, 1, 50, 51},      // last below first: first alone
                                         RangeCase{120, 130, 1, 100, 101}, RangeCase{3, -4, 1, 3, 4}));

TEST(PageTables, CoverEveryCorrectedRangeContiguouslyWithinTheDump)
{
    // The loops run four values past each limit at both ends, and include the ranges whose last
    // program lies below the first.
    for (int from = -3; from <= 104; ++from) {
        for (int to = -3; to <= 104; ++to) {
            const PageTable pages = MakePageTable(from, to);
            // These two checks must stop the test before the table is indexed: a count of 0 would
            // wrap to a huge index, and one above kPageTableSize would read past the table.
            ASSERT_GE(pages.pageCount, 1);
            ASSERT_LE(pages.pageCount, kPageTableSize);
            const auto last = static_cast<std::size_t>(pages.pageCount - 1);
            EXPECT_EQ(pages.first[0], std::clamp(from, 1, 100)) << from << ".." << to;
            // A reversed range ends at its own first program, which is what the max expresses: 50
            // to 10 ends at 50.
            EXPECT_EQ(pages.end[last] - 1, std::max(std::clamp(to, 1, 100), pages.first[0]))
                << from << ".." << to;
            for (std::size_t k = 0; k <= last; ++k) {
                const int size = pages.end[k] - pages.first[k];
                // Only the last page may be short; each page before it holds exactly five
                // programs.
                ASSERT_TRUE(k == last ? size >= 1 && size <= 5 : size == 5)
                    << from << ".." << to << " page " << k;
                if (k < last) {
                    // A page starts where the one before it ended, so no program is skipped or
                    // printed twice.
                    ASSERT_EQ(pages.end[k], pages.first[k + 1]);
                }
            }
        }
    }
}

// Line positions

struct Font {
    // Passed to LayOutPage as its last two arguments. The expected y of a line is a whole multiple
    // of h, and its x is 2 * w.
    int h, w;
};

// Without this overload GoogleTest would show a failing case as raw bytes.
void PrintTo(const Font& f, std::ostream* os)
{
    *os << "h " << f.h << " w " << f.w;
}

class FullPage : public testing::TestWithParam<Font> {};

TEST_P(FullPage, PutsEveryLineOnItsRowAtTheLeftMargin)
{
    DumpImage image;
    const int chains[] = {1, 2, 16, 13, 20};  // every layout of record slots
    for (int k = 0; k < 5; ++k)
        SetProgram(image, 11 + k, ProgramFields{chains[k], "ABCDEFG", 1, 1});
    const auto [h, w] = GetParam();
    // Programs 11 to 15 fill exactly one page, the tallest case: a header and five programs of
    // nine lines, 46 lines in all.
    const std::vector<TextOutput> lines = LayOutPage(image, true, MakePageTable(11, 15), 1, h, w);

    // Header at 2h; program k's three lines from (12k + 5)h, its six block lines to (12k + 13)h.
    std::vector<int> rows = {2};
    // A program fills nine rows, and the next starts 12 rows after it, which leaves three blank
    // rows. Program k = 1 runs from row 17 to row 25.
    for (int k = 0; k < 5; ++k)
        for (int row = 12 * k + 5; row <= 12 * k + 13; ++row)
            rows.push_back(row);
    // Guards the loop below, which indexes rows by line number.
    ASSERT_EQ(lines.size(), rows.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].x, 2 * w) << i;
        EXPECT_EQ(lines[i].y, rows[i] * h) << i << ": " << lines[i].text;
    }
    EXPECT_EQ(lines.back().y, 61 * h);
    EXPECT_EQ(ProgramNumbersOn(lines), (std::vector<int>{11, 12, 13, 14, 15}));
}

// h and w differ in two of the fonts, so swapping them would be noticed; with 1 and 1 the
// coordinates are the bare row and column numbers.
INSTANTIATE_TEST_SUITE_P(Fonts, FullPage, testing::Values(Font{13, 7}, Font{1, 1}, Font{100, 41}));

class ChainWithoutRow : public testing::TestWithParam<int> {};

// Program 1 uses rows 5 to 7 only. After the usual three blank rows program 2 starts at row 11,
// not at 17 as it would after a program with blocks.
TEST_P(ChainWithoutRow, PrintsThreeLinesAndTheNextProgramFollowsDirectly)
{
    DumpImage image;
    SetProgram(image, 1, ProgramFields{GetParam()});
    SetProgram(image, 2, ProgramFields{2});
    const int h = 10;
    const std::vector<TextOutput> lines = LayOutPage(image, true, MakePageTable(1, 2), 1, h, 3);
    ASSERT_EQ(lines.size(), 1u + 3u + 9u);
    EXPECT_EQ(lines[4].text, "Program Nr. : 2");
    EXPECT_EQ(lines[4].y, 11 * h);
    EXPECT_EQ(lines[7].y, 14 * h);  // program 2's block A
}

// 0 and 21 lie just outside the chains that have a layout, 1 to 20; the others are far beyond.
INSTANTIATE_TEST_SUITE_P(Chains, ChainWithoutRow, testing::Values(0, 21, 150, 255));

// Line texts

struct ProgramTextCase {
    ProgramFields fields;
    std::string nameLine;
    std::string chainLine;
};

void PrintTo(const ProgramTextCase& c, std::ostream* os)
{
    *os << "chain " << c.fields.chain;
}

class ProgramLines : public testing::TestWithParam<ProgramTextCase> {};

TEST_P(ProgramLines, ShowNumberNameVolumeChainAndThreshold)
{
    DumpImage image;
    SetProgram(image, 37, GetParam().fields);
    const std::vector<TextOutput> lines = LayOutPage(image, true, MakePageTable(37, 37), 1, 12, 8);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[1].text, "Program Nr. : 37");
    EXPECT_EQ(lines[2].text, GetParam().nameLine);
    EXPECT_EQ(lines[3].text, GetParam().chainLine);
}

// The name is right-aligned: ROCK gets five blanks after the colon and ABCDEFG two, so Volume
// always starts in the same column. The chain has at least two digits, 2 becoming 02, and a third
// digit pushes the rest of its line one column to the right.
INSTANTIATE_TEST_SUITE_P(
    Programs, ProgramLines,
    testing::Values(ProgramTextCase{{2, std::string("ROCK\0\0\0", 7), 200, 7},
                                    "Program name:     ROCK        Volume: 200",
                                    "Chain number: 02           Threshold: 7"},
                    ProgramTextCase{{150, "ABCDEFG", 0, 255},
                                    "Program name:  ABCDEFG        Volume: 0",
                                    "Chain number: 150           Threshold: 255"},
                    ProgramTextCase{{0, std::string(7, '\0'), 1, 0},
                                    "Program name:                 Volume: 1",
                                    "Chain number: 00           Threshold: 0"},
                    // The name is ended at its first zero byte; a byte above 0x7F counts as one column.
                    ProgramTextCase{{20, std::string("Caf\xE9\0XY", 7), 10, 10},
                                    "Program name:     Caf\xE9        Volume: 10",
                                    "Chain number: 20           Threshold: 10"}));

struct BlockNameCase {
    const char* label;
    int chain;
    // Each half byte describes one slot: its top bit means off, and its lower three bits are the
    // variant. The low half of 0x0A is 8 + 2, so that slot is off with variant 2 and its name is
    // in small letters.
    Byte states[4];  // record bytes 5 to 8, stored layout
    std::size_t block;
    std::string nameField;  // "%9s  " of the cased variant name
};

void PrintTo(const BlockNameCase& c, std::ostream* os)
{
    *os << c.label;
}

class BlockNames : public testing::TestWithParam<BlockNameCase> {};

// Every case looks at a single block, whose line is number 4 + block, behind the header and the
// three program lines.
TEST_P(BlockNames, ShowTheVariantNameCasedByTheBlockState)
{
    const BlockNameCase& c = GetParam();
    DumpImage image;
    SetProgram(image, 1, ProgramFields{c.chain});
    const auto record = ProgramRecordAt(image, 1);
    for (std::size_t i = 0; i < 4; ++i)
        record[kStateBytesOffset + i] = c.states[i];
    const std::vector<TextOutput> lines = LayOutPage(image, true, MakePageTable(1, 1), 1, 10, 10);
    ASSERT_EQ(lines.size(), 10u);
    // The first 11 characters are the name, right-aligned in nine columns, and two blanks. An
    // unnamed variant must still fill them, or the values would move left.
    EXPECT_EQ(lines[4 + c.block].text.substr(0, 11), c.nameField);
}

// Slots 0 to 7 lie in bytes 5 to 8, with the low half first. Chain 2 takes D, E and F from slots
// 4, 5 and 6. Chain 1 takes D from slot 5 and F from slot 7: the high half of 0x9A is 9, off with
// variant 1, and gives "delay 2". Chain 16 takes D from slot 3 and F from slot 5.
INSTANTIATE_TEST_SUITE_P(
    Blocks, BlockNames,
    testing::Values(BlockNameCase{"OnInCapitals", 2, {0x00, 0, 0, 0}, 0, "  COMP     "},
                    BlockNameCase{"OffInSmallLetters", 2, {0x80, 0, 0, 0}, 1, "   eq      "},
                    BlockNameCase{"DFromLowHalfOfByte7", 2, {0, 0, 0x0A, 0}, 3, "  delay 3  "},
                    BlockNameCase{"EFromHighHalfOfByte7", 2, {0, 0, 0x30, 0}, 4, "  FLAN  2  "},
                    BlockNameCase{"FFromLowHalfOfByte8", 2, {0, 0, 0, 0x0C}, 5, "  plate 1  "},
                    BlockNameCase{"VariantSevenHasNoName", 2, {0x07, 0, 0, 0}, 0, "           "},
                    BlockNameCase{"VariantBeyondTheTypesHasNoName", 2, {0x01, 0, 0, 0}, 0, "           "},
                    // Upper and compact chains print the stored slots rearranged into blocks.
                    BlockNameCase{"UpperDFromSlot5", 1, {0, 0, 0x9A, 0x3B}, 3, "  delay 2  "},
                    BlockNameCase{"UpperFFromSlot7", 1, {0, 0, 0x9A, 0x3B}, 5, "  HALL  2  "},
                    BlockNameCase{"CompactDFromSlot3", 16, {0, 0x10, 0, 0}, 3, "  X.DLY    "},
                    BlockNameCase{"CompactFOffFromSlot5", 16, {0, 0, 0xD0, 0}, 5, "  plate 2  "},
                    BlockNameCase{"EmptyTypeBlockF", 6, {0, 0, 0, 0x01}, 5, "  NONE     "}));

struct BlockValueCase {
    int chain;
    std::size_t block;
    // A slot's parameters start at 16 + 6 * slot, so offset 40 is slot 4 and offset 58 is slot 7.
    std::size_t recordOffset;  // where the block's six parameter bytes are stored
};

void PrintTo(const BlockValueCase& c, std::ostream* os)
{
    *os << "chain " << c.chain << " block " << c.block;
}

class BlockValues : public testing::TestWithParam<BlockValueCase> {};

TEST_P(BlockValues, ShowTheBlocksOwnSixParametersInColumnsOfSix)
{
    const BlockValueCase& c = GetParam();
    DumpImage image;
    SetProgram(image, 1, ProgramFields{c.chain});
    const auto record = ProgramRecordAt(image, 1);
    for (std::size_t i = kParameterOffset; i < kProgramSize; ++i)
        record[i] =
            static_cast<Byte>(i % 9 + 1);  // small values every coding accepts, differing byte to byte
    // The expected text is built with ValueText itself, so this test checks which bytes are
    // printed and in which columns, not how a value is worded.
    std::string values;
    for (std::size_t p = 0; p < 6; ++p)
        values += PadLeft(ValueText(record[c.recordOffset + p], c.chain, c.block, p), 6);
    const std::vector<TextOutput> lines = LayOutPage(image, true, MakePageTable(1, 1), 1, 10, 10);
    ASSERT_EQ(lines.size(), 10u);
    // Starts behind the 11 characters of the name field, so the variant's name does not matter
    // here.
    EXPECT_EQ(lines[4 + c.block].text.substr(11), values);
}

// Chain 2 leaves slot 3 at offset 34 unused and goes from 28 to 40. The same block C comes from 40
// on chain 1, and block D from 34 on chain 16, so an offset taken from the wrong layout shows up.
INSTANTIATE_TEST_SUITE_P(Blocks, BlockValues,
                         testing::Values(BlockValueCase{2, 0, 16}, BlockValueCase{2, 1, 22},
                                         BlockValueCase{2, 2, 28}, BlockValueCase{2, 3, 40},
                                         BlockValueCase{2, 4, 46}, BlockValueCase{2, 5, 52},
                                         BlockValueCase{1, 2, 40}, BlockValueCase{1, 5, 58},
                                         BlockValueCase{16, 3, 34}, BlockValueCase{16, 5, 46}));

// Pages and the header

struct PageCase {
    bool loaded;
    int from, to, page;
    // Empty both when no dump is loaded and when the page is outside the table; the header is
    // expected in either case.
    std::vector<int> programs;
};

void PrintTo(const PageCase& c, std::ostream* os)
{
    *os << (c.loaded ? "loaded " : "empty ") << c.from << " to " << c.to << " page " << c.page;
}

class Pages : public testing::TestWithParam<PageCase> {};

// Without a dump the page number still appears in the header, but no program is printed even
// though the table holds some.
TEST_P(Pages, CarryTheirNumberInTheHeaderAndTheirProgramsOnlyWithADump)
{
    const PageCase& c = GetParam();
    const DumpImage image;
    const std::vector<TextOutput> lines =
        LayOutPage(image, c.loaded, MakePageTable(c.from, c.to), c.page, 9, 4);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].text, kHeader + std::to_string(c.page));
    // With h = 9 and w = 4 the header stands at x = 2 * 4 and y = 2 * 9.
    EXPECT_EQ(lines[0].x, 8);
    EXPECT_EQ(lines[0].y, 18);
    EXPECT_EQ(ProgramNumbersOn(lines), c.programs);
    EXPECT_EQ(lines.size(), 1 + 3 * c.programs.size());  // the empty image's programs are on chain 0
}

// Page 3 of the full range holds programs 11 to 15, since two pages of five come before it. The
// range 1 to 6 has two pages, so 3 is the first number too high and 0 the first too low.
INSTANTIATE_TEST_SUITE_P(Pages, Pages,
                         testing::Values(PageCase{false, 1, 100, 1, {}}, PageCase{false, 1, 100, 3, {}},
                                         PageCase{true, 1, 100, 3, {11, 12, 13, 14, 15}},
                                         PageCase{true, 1, 100, 20, {96, 97, 98, 99, 100}},
                                         PageCase{true, 1, 6, 2, {6}}, PageCase{true, 7, 7, 1, {7}},
                                         // Pages the table does not hold print their header only.
                                         PageCase{true, 1, 6, 3, {}}, PageCase{true, 1, 6, 0, {}}));

// Only the count says which entries of a table hold pages. Here every entry holds one, as a table left
// from a longer range would: a page outside the count still prints its header alone.
TEST(Pages, OutsideTheCountPrintOnlyTheirHeaderWhateverTheOtherEntriesHold)
{
    const DumpImage image;
    // The range gives a count of 2, which the loop below leaves unchanged while it overwrites
    // every entry.
    PageTable pages = MakePageTable(1, 6);
    for (std::size_t k = 0; k < kPageTableSize; ++k) {
        // Entry k gets three programs from 1 + 3 * k on, so entry 2 claims 7 to 9. If the count
        // were ignored, page 3 would print those.
        pages.first[k] = static_cast<int>(1 + 3 * k);
        pages.end[k] = pages.first[k] + 3;
    }
    // Page 3 would use entry 2, the first beyond the count; 0 and -1 would index before the table.
    for (const int page : {0, -1, 3}) {
        const std::vector<TextOutput> lines = LayOutPage(image, true, pages, page, 9, 4);
        ASSERT_FALSE(lines.empty()) << page;
        EXPECT_EQ(lines[0].text, kHeader + std::to_string(page));
        EXPECT_EQ(lines.size(), 1u) << "programs on page " << page;
    }
}

}  // namespace

}  // namespace orvo
