// The layout of a printed page of programs: the page tables of a range and every text output of one page.
#pragma once

#include "dump_image.h"

#include <array>
#include <string>
#include <vector>

namespace orvo {

inline constexpr int kProgramsPerPage = 5;
inline constexpr int kPageTableSize = 30;
// A corrected range never needs more pages than the tables hold.
static_assert((kLastProgram - kFirstProgram) / kProgramsPerPage + 1 <= kPageTableSize);

// A print range after correction: both ends within 1 to 100 and the last not below the first.
struct PrintRange {
    int from = kFirstProgram;
    int to = kFirstProgram;
};

// Page k + 1 holds the programs first[k] up to and including end[k] - 1.
struct PageTable {
    PrintRange range;
    int pageCount = 0;
    std::array<int, kPageTableSize> first{};
    std::array<int, kPageTableSize> end{};
};

// Numbers below 1 become 1, above 100 become 100; a last program below the first prints the first alone.
PrintRange CorrectPrintRange(int from, int to);
PageTable MakePageTable(int from, int to);

// One line of text whose top-left corner is at (x, y), in device units. The text holds the name's raw
// bytes, one byte a character, so its padding is already right for a single-byte encoding.
struct TextOutput {
    int x = 0;
    int y = 0;
    std::string text;
};

// Every text output of page number page (1 to pages.pageCount) for a font of character height h and
// widest character w. Without a loaded dump, or for a page outside the table, only the header.
std::vector<TextOutput> LayOutPage(const DumpImage& image, bool loaded, const PageTable& pages, int page,
                                   int h, int w);

}  // namespace orvo
