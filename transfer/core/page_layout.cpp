// The layout of a printed page of programs: the page tables of a range and every text output of one page.
#include "page_layout.h"

#include "effect_catalogue.h"
#include "name_text.h"
#include "program_layout.h"
#include "value_codec.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <utility>

namespace orvo {

namespace {

// Positions in units of the font: every line starts two widest characters in; the header and the
// first base line lie two lines down; a program's three lines lie 3 to 5 lines below its base line.
constexpr int kMarginColumns = 2;
constexpr int kHeaderRows = 2;
constexpr int kNumberRow = 3;
constexpr int kNameRow = 4;
constexpr int kChainRow = 5;
constexpr int kProgramRows = 6;
constexpr int kBlockRows = static_cast<int>(kBlockCount);  // one line per block

constexpr char kHeaderFormat[] = "- A3 System Exclusive editor - Page Nr.%d";
constexpr char kNumberFormat[] = "Program Nr. : %d";
constexpr char kNameFormat[] = "Program name:%9s        Volume: %d";
constexpr char kChainFormat[] = "Chain number: %02d           Threshold: %d";
constexpr char kVariantFormat[] = "%9s  ";
constexpr char kValueFormat[] = "%6s";

template <typename... Args> std::string Format(const char* format, Args... args)
{
    const int size = std::snprintf(nullptr, 0, format, args...);
    std::string text(static_cast<std::size_t>(std::max(size, 0)), '\0');
    std::snprintf(text.data(), text.size() + 1, format, args...);
    return text;
}

// Appends lines relative to the current base line.
struct PageWriter {
    int x = 0;
    int h = 0;
    int base = 0;
    std::vector<TextOutput> out;

    void Write(int row, std::string text) { out.push_back({x, base + row * h, std::move(text)}); }
};

std::string BlockLine(const WorkProgram& work, int chain, std::size_t block)
{
    const BlockState state = work.StateOf(block);
    const EffectType* type = ChainTableLookup(chain, block);
    std::string line =
        Format(kVariantFormat, CasedByState(VariantName(*type, state.variant), state.on).c_str());
    for (std::size_t parameter = 0; parameter < kParameterCount; ++parameter) {
        const Byte raw = work.Parameter(block, parameter);
        line += Format(kValueFormat, ValueText(raw, chain, block, parameter).c_str());
    }
    return line;
}

void LayOutProgram(const WorkProgram& work, int program, PageWriter& writer)
{
    const std::string name = NameBytes(work.Name());
    const int chain = work.Chain();
    writer.Write(kNumberRow, Format(kNumberFormat, program));
    writer.Write(kNameRow, Format(kNameFormat, name.c_str(), int{work.Volume()}));
    writer.Write(kChainRow, Format(kChainFormat, chain, int{work.Threshold()}));
    writer.base += kProgramRows * writer.h;
    // Chain 0 and chains above 20 have no row in the chain table, so no block lines.
    if (chain < kFirstChain || chain > kLastChain) return;
    int row = 0;
    for (std::size_t block = 0; block < kBlockCount; ++block)
        writer.Write(row++, BlockLine(work, chain, block));
    writer.base += kBlockRows * writer.h;
}

}  // namespace

PrintRange CorrectPrintRange(int from, int to)
{
    PrintRange range;
    range.from = std::clamp(from, kFirstProgram, kLastProgram);
    range.to = std::max(std::clamp(to, kFirstProgram, kLastProgram), range.from);
    return range;
}

PageTable MakePageTable(int from, int to)
{
    PageTable pages;
    pages.range = CorrectPrintRange(from, to);
    pages.pageCount = (pages.range.to - pages.range.from) / kProgramsPerPage + 1;
    for (int k = 0; k < pages.pageCount; ++k) {
        const int first = pages.range.from + kProgramsPerPage * k;
        pages.first[static_cast<std::size_t>(k)] = first;
        pages.end[static_cast<std::size_t>(k)] = std::min(first + kProgramsPerPage, pages.range.to + 1);
    }
    return pages;
}

std::vector<TextOutput> LayOutPage(const DumpImage& image, bool loaded, const PageTable& pages, int page,
                                   int h, int w)
{
    PageWriter writer{kMarginColumns * w, h, kHeaderRows * h, {}};
    writer.Write(0, Format(kHeaderFormat, page));
    if (!loaded || page < 1 || page > std::min(pages.pageCount, kPageTableSize)) return std::move(writer.out);
    const auto k = static_cast<std::size_t>(page - 1);
    // The tables of MakePageTable hold programs 1 to 100 only; a table built otherwise is kept to them.
    const int first = std::max(pages.first[k], kFirstProgram);
    const int end = std::min(pages.end[k], kLastProgram + 1);
    for (int program = first; program < end; ++program)
        LayOutProgram(LoadWorkProgram(image, program), program, writer);
    return std::move(writer.out);
}

}  // namespace orvo
