// The text the tool prints: the summary of a dump and its printed pages as plain text.
#include "tool_print.h"

#include "holding_file.h"
#include "name_text.h"
#include "page_layout.h"
#include "program_layout.h"
#include "terminal_text.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace orvo {

namespace {

// One text row is one character high, and a column one character wide.
constexpr int kRowHeight = 1;
constexpr int kColumnWidth = 1;
constexpr char kLineEnd = '\n';
constexpr char kPageSeparator[] = "\f\n";
constexpr std::size_t kSummaryCapacity = 64;

std::string FormatChecksumLine(const char* what, unsigned stored, unsigned computed)
{
    char line[kSummaryCapacity];
    std::snprintf(line, sizeof line, "%s checksum: stored %04X, computed %04X\n", what, stored, computed);
    return line;
}

std::string ProgramEntryLine(const DumpImage& image, int n)
{
    const std::string name = NameBytes(NameOfRecord(ProgramRecordAt(image, n)));
    return ProgramEntryPrefix(n) + ShownText(name) + kLineEnd;
}

// Puts every output at its row and column, one byte a column, so that padding counts characters.
std::vector<std::string> PlaceOnRows(const std::vector<TextOutput>& outputs)
{
    std::vector<std::string> rows;
    for (const TextOutput& output : outputs) {
        const auto row = static_cast<std::size_t>(std::max(output.y, 0));
        const auto column = static_cast<std::size_t>(std::max(output.x, 0));
        if (rows.size() <= row) rows.resize(row + 1);
        std::string& text = rows[row];
        if (text.size() < column) text.resize(column, ' ');
        text.replace(column, output.text.size(), output.text);
    }
    return rows;
}

std::string PageText(const DumpImage& image, const PageTable& pages, int page)
{
    std::string text;
    const auto outputs = LayOutPage(image, true, pages, page, kRowHeight, kColumnWidth);
    for (const std::string& row : PlaceOnRows(outputs))
        text += ShownText(row) + kLineEnd;
    return text;
}

}  // namespace

std::string InfoText(const DumpImage& image, int leading)
{
    std::string text = "leading bytes: " + std::to_string(leading) + kLineEnd;
    text += FormatChecksumLine("data", StoredDataChecksum(image), ComputeDataChecksum(image));
    text += FormatChecksumLine("program", StoredProgramChecksum(image), ComputeProgramChecksum(image));
    for (int n = kFirstProgram; n <= kLastProgram; ++n)
        text += ProgramEntryLine(image, n);
    return text;
}

std::string PrintText(const DumpImage& image, int from, int to)
{
    const PageTable pages = MakePageTable(from, to);
    std::string text;
    for (int page = 1; page <= pages.pageCount; ++page) {
        if (page > 1) text += kPageSeparator;
        text += PageText(image, pages, page);
    }
    return text;
}

}  // namespace orvo
