// Fuzz target: the page layout of a random range over a random image. The page table covers the corrected
// range in pages of five; every text output of a page lies on its rows, at the margin, with the fixed lengths
// of its lines.
#include "dump_image.h"
#include "effect_catalogue.h"
#include "fuzz_target.h"
#include "page_layout.h"
#include "program_layout.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace orvo {

namespace {

// A page is two header lines, then for each of its programs three lines, a blank one and six block lines.
constexpr int kHeaderLines = 2;
constexpr int kProgramLines = 6;
constexpr int kBlockLines = 6;
constexpr int kPageLines = kHeaderLines + kProgramsPerPage * (kProgramLines + kBlockLines);
constexpr int kLinesOfProgram = 3;
// A block line: the variant name in nine columns and two blanks, then six values in six columns each.
constexpr std::size_t kBlockLineLength = 9 + 2 + 6 * 6;

void CheckPageTable(const PageTable& pages)
{
    const PrintRange range = pages.range;
    Require(range.from >= kFirstProgram && range.to <= kLastProgram && range.from <= range.to,
            "a corrected range lies within the programs");
    Require(pages.pageCount >= 1 && pages.pageCount <= kPageTableSize, "the page count fits the table");
    for (int k = 0; k < pages.pageCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        Require(pages.first[i] == range.from + kProgramsPerPage * k, "pages start every five programs");
        Require(pages.end[i] > pages.first[i] && pages.end[i] - pages.first[i] <= kProgramsPerPage,
                "a page holds one to five programs");
    }
    Require(pages.end[static_cast<std::size_t>(pages.pageCount - 1)] == range.to + 1,
            "the last page ends with the range");
}

// The lines a page of programs has: three for each, and six more for each whose chain has blocks.
std::size_t ExpectedLineCount(const DumpImage& image, int first, int end)
{
    std::size_t lines = 1;
    for (int program = first; program < end; ++program) {
        const int chain = LoadWorkProgram(image, program).Chain();
        lines += kLinesOfProgram + (chain >= kFirstChain && chain <= kLastChain ? kBlockCount : 0);
    }
    return lines;
}

// Each line has its fixed columns; the number, name and chain lines end in numbers of one to three digits.
void CheckLineLength(const std::string& text)
{
    const std::size_t n = text.size();
    if (text.starts_with("Program Nr. : ")) {
        Require(n >= 15 && n <= 17, "a number line has its fixed length");
    } else if (text.starts_with("Program name:")) {
        Require(n >= 39 && n <= 41, "a name line has its fixed length: the name fills nine columns");
    } else if (text.starts_with("Chain number: ")) {
        Require(n >= 39 && n <= 42, "a chain line has its fixed length");
    } else {
        Require(n == kBlockLineLength, "a block line has its fixed length: no value overflows its columns");
    }
}

void CheckOutputs(const std::vector<TextOutput>& out, int page, int h, int w)
{
    Require(out.front().text == "- A3 System Exclusive editor - Page Nr." + std::to_string(page),
            "the page header names the page");
    for (std::size_t i = 0; i < out.size(); ++i) {
        Require(out[i].x == 2 * w, "every line starts at the margin");
        Require(out[i].y % h == 0 && out[i].y >= kHeaderLines * h && out[i].y < kPageLines * h,
                "every line lies on a row of the page");
        if (i == 0) continue;
        Require(out[i].y > out[i - 1].y, "lines go down the page");
        CheckLineLength(out[i].text);
    }
}

}  // namespace

int FuzzOneInput(std::span<const std::uint8_t> input)
{
    InputReader reader(input);
    const int from = static_cast<std::int8_t>(reader.TakeByte());
    const int to = static_cast<std::int8_t>(reader.TakeByte());
    const int page = static_cast<std::int8_t>(reader.TakeByte());
    const int h = reader.TakeInRange(1, 64);
    const int w = reader.TakeInRange(1, 64);
    const bool loaded = reader.TakeByte() % 2 == 0;
    DumpImage image;
    const std::span<const std::uint8_t> programs =
        reader.Rest().first(std::min(reader.Rest().size(), kProgramBlockSize));
    std::copy(programs.begin(), programs.end(), image.ProgramBlock().begin());

    const PageTable pages = MakePageTable(from, to);
    CheckPageTable(pages);
    const std::vector<TextOutput> out = LayOutPage(image, loaded, pages, page, h, w);
    Require(!out.empty(), "every page has its header");
    CheckOutputs(out, page, h, w);
    const bool inTable = loaded && page >= 1 && page <= pages.pageCount;
    const std::size_t k = static_cast<std::size_t>(std::max(page - 1, 0));
    Require(out.size() == (inTable ? ExpectedLineCount(image, pages.first[k], pages.end[k]) : 1),
            "a page has the lines of its programs, a page outside the table its header alone");
    return 0;
}

}  // namespace orvo
