// Tests of `orvo-tool print`: rows and columns of a page, block lines, page ranges and separators.
#include "effect_catalogue.h"
#include "program_layout.h"
#include "tool_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace orvo {

namespace {

using Page = std::vector<std::string>;
constexpr char kFormFeedLine[] = "\f";

// Splits the output at its form-feed lines.
std::vector<Page> PagesOf(const std::string& text)
{
    std::vector<Page> pages(1);
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line == kFormFeedLine)
            pages.emplace_back();
        else
            pages.back().push_back(line);
    }
    return pages;
}

std::vector<int> ProgramNumbersOn(const Page& page)
{
    std::vector<int> numbers;
    const std::string label = "  Program Nr. : ";
    for (const std::string& row : page)
        if (row.starts_with(label)) numbers.push_back(std::stoi(row.substr(label.size())));
    return numbers;
}

std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string Blanks(std::size_t count)
{
    return std::string(count, ' ');
}

ToolRun PrintOf(const DumpImage& image, const std::vector<std::string>& range)
{
    TempFolder folder;
    const std::string path = folder.File("dump.syx");
    WriteBytes(path, DumpFileBytes(image, "lead"));
    std::vector<std::string> args = {"print", path};
    args.insert(args.end(), range.begin(), range.end());
    return RunToolWith(args);
}

// Sets block 1 (B) of program n to a variant, on or off, with a first parameter byte, in its chain's layout.
void SetBlockB(DumpImage& image, int n, int variant, bool off, Byte firstParameter)
{
    WorkProgram work = LoadWorkProgram(image, n);
    work.SetState(1, {variant, !off});
    work.SetParameter(1, 0, firstParameter);
    PackProgram(work, ProgramRecordAt(image, n));
}

TEST(PrintCommand, PutsEachLineOnItsRowTwoColumnsIn)
{
    DumpImage image;
    SetProgram(image, 7, {.chain = 1, .name = "Caf\xE9", .volume = 5, .threshold = 3});
    SetBlockB(image, 7, 2, true, 42);
    const ToolRun run = PrintOf(image, {"7"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<Page> pages = PagesOf(run.out);
    ASSERT_EQ(pages.size(), 1u);
    const Page& page = pages[0];
    ASSERT_EQ(page.size(), 14u);  // rows 0 to 13: the block lines of a program on a chain end at row 13
    EXPECT_EQ(page[0], "");
    EXPECT_EQ(page[1], "");
    EXPECT_EQ(page[2], "  - A3 System Exclusive editor - Page Nr.1");
    EXPECT_EQ(page[3], "");
    EXPECT_EQ(page[4], "");
    EXPECT_EQ(page[5], "  Program Nr. : 7");
    // Padding counts characters: four characters, five blanks, though the é takes two UTF-8 bytes.
    EXPECT_EQ(page[6], "  Program name:     Caf\xC3\xA9        Volume: 5");
    EXPECT_EQ(page[7], "  Chain number: 01           Threshold: 3");
    // Block B of chain 1, variant 2, off: its name in small letters, then DRIV 42 in six columns.
    const std::string variant(VariantName(*ChainTableLookup(1, 1), 2));
    EXPECT_EQ(page[9].substr(0, 13), "  " + Blanks(9 - variant.size()) + Lower(variant) + "  ");
    EXPECT_EQ(page[9].substr(13, 6), "    42");
    for (int row = 8; row <= 13; ++row)
        EXPECT_EQ(page[static_cast<std::size_t>(row)].size(), 2u + 11u + 36u);
}

TEST(PrintCommand, ShowsABlockThatIsOnInCapitals)
{
    DumpImage image;
    SetProgram(image, 1, {.chain = 1});
    SetBlockB(image, 1, 3, false, 0);
    const ToolRun run = PrintOf(image, {"1"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string variant(VariantName(*ChainTableLookup(1, 1), 3));
    EXPECT_EQ(PagesOf(run.out)[0][9].substr(2, 9), Blanks(9 - variant.size()) + variant);
}

// A form feed or escape byte in a name would split the page or reach the terminal as a command.
TEST(PrintCommand, ShowsControlBytesOfANameAsReplacementCharacters)
{
    DumpImage image;
    SetProgram(image, 2,
               {.chain = 1,
                .name = "A\x0C\x1B"
                        "B"});
    SetProgram(image, 3, {.chain = 1});
    const ToolRun run = PrintOf(image, {"2", "3"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find_first_of("\f\x1B"), std::string::npos);
    const std::vector<Page> pages = PagesOf(run.out);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0][6], "  Program name:     A\xEF\xBF\xBD\xEF\xBF\xBD"
                           "B        Volume: 5");
}

struct ChainCase {
    int chain;
    std::string shown;
};

class PrintWithoutChainRow : public testing::TestWithParam<ChainCase> {};

// Chain bytes 0 and above 20 have no row in the chain table: three lines and no block lines.
TEST_P(PrintWithoutChainRow, PrintsThreeLinesAndTheNextProgramDirectlyBelow)
{
    DumpImage image;
    SetProgram(image, 4, {.chain = GetParam().chain, .name = "NOCHAIN", .volume = 200, .threshold = 0});
    SetProgram(image, 5, {.chain = 2});
    const ToolRun run = PrintOf(image, {"4", "5"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Page page = PagesOf(run.out)[0];
    ASSERT_EQ(page.size(), 20u);  // program 4 ends at row 7, program 5 fills rows 11 to 19
    EXPECT_EQ(page[6], "  Program name:  NOCHAIN        Volume: 200");
    EXPECT_EQ(page[7], "  Chain number: " + GetParam().shown + "           Threshold: 0");
    EXPECT_EQ(page[11], "  Program Nr. : 5");
}

INSTANTIATE_TEST_SUITE_P(Chains, PrintWithoutChainRow,
                         testing::Values(ChainCase{0, "00"}, ChainCase{21, "21"}, ChainCase{123, "123"},
                                         ChainCase{255, "255"}));

struct RangeCase {
    std::vector<std::string> args;
    std::vector<std::vector<int>> programs;  // of each page
};

void PrintTo(const RangeCase& c, std::ostream* os)
{
    *os << "print";
    for (const std::string& a : c.args)
        *os << ' ' << a;
}

class PrintRanges : public testing::TestWithParam<RangeCase> {};

TEST_P(PrintRanges, PrintFiveProgramsToAPageNumberedFromOne)
{
    DumpImage image;
    for (int n = 1; n <= 100; ++n)
        SetProgram(image, n, {.chain = (n - 1) % 20 + 1});
    const ToolRun run = PrintOf(image, GetParam().args);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<Page> pages = PagesOf(run.out);
    ASSERT_EQ(pages.size(), GetParam().programs.size());
    for (std::size_t k = 0; k < pages.size(); ++k) {
        EXPECT_EQ(pages[k][2], "  - A3 System Exclusive editor - Page Nr." + std::to_string(k + 1));
        EXPECT_EQ(ProgramNumbersOn(pages[k]), GetParam().programs[k]) << "page " << k + 1;
    }
}

std::vector<std::vector<int>> AllPages()
{
    std::vector<std::vector<int>> pages;
    for (int first = 1; first <= 100; first += 5)
        pages.push_back({first, first + 1, first + 2, first + 3, first + 4});
    return pages;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Ranges, PrintRanges,
                         testing::Values(
                             RangeCase{{},              AllPages()},
                             RangeCase{{"7"},           {{7}}},
                             RangeCase{{"100"},         {{100}}},
                             RangeCase{{"1", "6"},      {{1, 2, 3, 4, 5}, {6}}},
                             RangeCase{{"3", "3"},      {{3}}},
                             RangeCase{{"96", "100"},   {{96, 97, 98, 99, 100}}},
                             RangeCase{{"007", "011"},  {{7, 8, 9, 10, 11}}}));
// clang-format on

TEST(PrintCommand, SeparatesPagesByOneFormFeedLineAndEndsWithARow)
{
    DumpImage image;
    for (int n = 1; n <= 10; ++n)
        SetProgram(image, n, {.chain = n});
    const ToolRun run = PrintOf(image, {"1", "10"});
    ASSERT_EQ(run.status, 0) << run.err;
    // A full page of programs on chains ends at row 61; the next page starts with its two empty rows.
    const std::string separator = "\n\f\n\n\n  - A3";
    const std::size_t at = run.out.find(separator);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(run.out.find('\f', at + 2), std::string::npos);
    EXPECT_EQ(std::count(run.out.begin(), run.out.begin() + static_cast<std::ptrdiff_t>(at) + 1, '\n'), 62);
    EXPECT_TRUE(run.out.ends_with("\n"));
    EXPECT_FALSE(run.out.ends_with("\f\n"));
}

}  // namespace

}  // namespace orvo
