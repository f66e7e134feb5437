// What differs between two dumps, as lines a person reads.
#include "dump_diff.h"

#include "effect_catalogue.h"
#include "program_fields.h"
#include "terminal_text.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <vector>

namespace orvo {

namespace {

using Lines = std::vector<std::string>;

// Compares two dumps program by program, then region by region, and gathers the differences as
// text. Each pair of program records is compared as raw bytes first, and only unequal ones are
// decoded and compared field by field in the form a person sees. When the shown fields all agree,
// the differing byte offsets are listed instead, so no unequal record goes unreported. The helpers
// return an empty string or add no line when their two sides match, and callers rely on that to
// leave equal parts out.
constexpr std::size_t kOffsetsShown = 8;
constexpr char kArrow[] = " -> ";
constexpr char kDiffIndent[] = "  ";
constexpr char kLineEnd = '\n';
constexpr std::size_t kHexTextSize = 20;  // the hex digits of any size_t and the terminator

std::string QuotedText(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

// A name as export writes it: without its padding.
std::string QuotedName(std::string_view nameBytes)
{
    return QuotedText(ShownText(NameShown(nameBytes)));
}

std::string Hex(std::size_t value, int digits)
{
    // The digit count is a minimum width: Hex(10, 2) gives "0A", while a larger value keeps all
    // its digits. It must stay below kHexTextSize, or snprintf cuts the text short.
    char text[kHexTextSize];
    std::snprintf(text, sizeof text, "%0*zX", digits, value);
    return text;
}

std::string HexBytes(std::span<const Byte> bytes)
{
    std::string text;
    for (const Byte b : bytes)
        text += (text.empty() ? "" : " ") + Hex(b, 2);
    return text;
}

// "3 bytes differ, first at 1, 4, 9": offsets counted from the start of the two runs, in hex digits
// when hexDigits is not 0. Empty when the runs are the same.
std::string DifferingBytes(std::span<const Byte> a, std::span<const Byte> b, int hexDigits)
{
    std::size_t count = 0;
    std::string offsets;
    // The length of a drives the loop, so b must be at least as long.
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        // Counting goes on after the offsets stop, so the total is exact while the list holds the
        // first eight.
        if (++count > kOffsetsShown) continue;
        offsets += (offsets.empty() ? "" : ", ") + (hexDigits > 0 ? Hex(i, hexDigits) : std::to_string(i));
    }
    if (count == 0) return {};
    const std::string number = count == 1 ? "1 byte differs" : std::to_string(count) + " bytes differ";
    // "first at" is used only when offsets were left out: nine differences give "9 bytes differ,
    // first at" and eight offsets, eight give "8 bytes differ, at" and all of them.
    return number + (count > kOffsetsShown ? ", first at " : ", at ") + offsets;
}

void AddLine(Lines& lines, const std::string& label, const std::string& a, const std::string& b)
{
    // The shown texts decide, so two values that display alike add no line here.
    if (a != b) lines.push_back(kDiffIndent + label + ": " + a + kArrow + b);
}

std::string VariantShown(int chain, std::size_t block, int variant)
{
    // The lookup result is dereferenced unchecked, so the chain must have an entry for this block.
    // A variant without a name falls back to its number.
    const std::string_view name = VariantName(*ChainTableLookup(chain, block), variant);
    return name.empty() ? std::to_string(variant) : QuotedText(name);
}

// A parameter's name without its padding, or "" for a parameter that has none, by the export's rule.
std::string ParameterName(int chain, std::size_t block, std::size_t parameter)
{
    return std::string(ParameterNameShown(*ChainTableLookup(chain, block), parameter).value_or(""));
}

// One parameter's text, with its byte where both texts are the same and only the bytes differ.
std::string ParameterShown(const ParameterField& field, const ParameterField& other, const std::string& name)
{
    std::string shown = name.empty() ? field.text : name + " " + field.text;
    // AddParameterLine has already dropped pairs equal in both text and byte, so equal texts mean
    // unequal bytes here. The suffix keeps AddLine from seeing two equal strings: bytes 50 and 51
    // that both show "5.0" become "5.0 (50) -> 5.0 (51)".
    if (field.text == other.text) shown += " (" + std::to_string(field.raw) + ")";
    return shown;
}

void AddParameterLine(Lines& lines, const ProgramFields& a, const ProgramFields& b, std::size_t block,
                      std::size_t parameter)
{
    const ParameterField& x = a.blocks[block].parameters[parameter];
    const ParameterField& y = b.blocks[block].parameters[parameter];
    // Names are not compared here. They can differ only when the chains do, and the chain line
    // reports that.
    if (x.text == y.text && x.raw == y.raw) return;
    const std::string nameA = ParameterName(a.chain, block, parameter);
    const std::string nameB = ParameterName(b.chain, block, parameter);
    // A shared name goes into the label once. Otherwise the label counts from 1 and each side
    // carries its own name: index 2 with "Time" and "Depth" gives "parameter 3: Time 40 -> Depth
    // 55".
    const bool sameName = nameA == nameB && !nameA.empty();
    std::string label = BlockLabel(block) + " ";
    label += sameName ? nameA : "parameter " + std::to_string(parameter + 1);
    AddLine(lines, label, ParameterShown(x, y, sameName ? "" : nameA),
            ParameterShown(y, x, sameName ? "" : nameB));
}

void AddBlockLines(Lines& lines, const ProgramFields& a, const ProgramFields& b, std::size_t block)
{
    const BlockField& x = a.blocks[block];
    const BlockField& y = b.blocks[block];
    const std::string label = BlockLabel(block);
    // Each variant is looked up in its own program's chain, as the same number can have another
    // name there.
    AddLine(lines, label + " variant", VariantShown(a.chain, block, x.variant),
            VariantShown(b.chain, block, y.variant));
    AddLine(lines, label + " on/off", x.on ? "on" : "off", y.on ? "on" : "off");
    for (std::size_t p = 0; p < kParameterCount; ++p)
        AddParameterLine(lines, a, b, block, p);
}

Lines FieldLines(const ProgramFields& a, const ProgramFields& b)
{
    Lines lines;
    AddLine(lines, "name", QuotedName(a.nameBytes), QuotedName(b.nameBytes));
    AddLine(lines, "chain", std::to_string(a.chain), std::to_string(b.chain));
    AddLine(lines, "volume", std::to_string(a.volume), std::to_string(b.volume));
    AddLine(lines, "threshold", std::to_string(a.threshold), std::to_string(b.threshold));
    // Blocks are paired by index, so with unequal counts the block lines are left out altogether.
    if (a.blocks.size() == b.blocks.size())
        for (std::size_t block = 0; block < a.blocks.size(); ++block)
            AddBlockLines(lines, a, b, block);
    return lines;
}

// A program's fields, or where they are all the same, the record bytes that differ.
std::string ProgramDiff(const DumpImage& a, const DumpImage& b, int n)
{
    const auto x = ProgramRecordAt(a, n);
    const auto y = ProgramRecordAt(b, n);
    if (std::equal(x.begin(), x.end(), y.begin())) return {};
    const ProgramFields fieldsA = ReadProgramFields(x);
    Lines lines = FieldLines(fieldsA, ReadProgramFields(y));
    // Reached when the bytes differ but nothing shown does, as when only a name's padding changed.
    // Offsets are decimal and count from the start of the record.
    if (lines.empty()) lines.push_back(kDiffIndent + std::string("record bytes: ") + DifferingBytes(x, y, 0));
    std::string text = "program " + std::to_string(n) + " " + QuotedName(fieldsA.nameBytes) + kLineEnd;
    for (const std::string& line : lines)
        text += line + kLineEnd;
    return text;
}

std::string LeadingDiff(const LoadedDump& a, const LoadedDump& b)
{
    // With unequal lengths only the two lengths are reported, and the contents are not compared.
    if (a.leading != b.leading)
        return "leading bytes: " + std::to_string(a.leading) + " bytes" + kArrow + std::to_string(b.leading) +
               " bytes" + kLineEnd;
    // The count must lie between 0 and the size of the leading area, as first() requires.
    const auto size = static_cast<std::size_t>(a.leading);
    const std::string differing =
        DifferingBytes(a.image.LeadingArea().first(size), b.image.LeadingArea().first(size), 0);
    return differing.empty() ? differing : "leading bytes: " + differing + kLineEnd;
}

std::string RegionDiff(const std::string& label, std::span<const Byte> a, std::span<const Byte> b)
{
    // Only the end of a bounds the comparison, so both regions must have the same length.
    if (std::equal(a.begin(), a.end(), b.begin())) return {};
    return label + ": " + HexBytes(a) + kArrow + HexBytes(b) + kLineEnd;
}

// Data block offsets are shown as the hex listing shows them, which starts at the data block.
std::string DataBlockDiff(const DumpImage& a, const DumpImage& b)
{
    // Four digits pad the offsets, so byte 26 is shown as 001A.
    constexpr int kListingDigits = 4;
    const std::string differing = DifferingBytes(a.DataBlock(), b.DataBlock(), kListingDigits);
    return differing.empty() ? differing : "data block: " + differing + kLineEnd;
}

}  // namespace

std::string DiffDumps(const LoadedDump& a, const LoadedDump& b, bool programsOnly)
{
    std::string text;
    for (int n = 1; n <= static_cast<int>(kProgramCount); ++n)
        text += ProgramDiff(a.image, b.image, n);
    if (programsOnly) return text;
    text += LeadingDiff(a, b);
    text += RegionDiff("header", a.image.Header(), b.image.Header());
    text += DataBlockDiff(a.image, b.image);
    // The single byte is viewed in place as a span of one, so it can go through the same
    // comparison as the header.
    text += RegionDiff("end byte", std::span(&a.image.EndByte(), 1), std::span(&b.image.EndByte(), 1));
    return text;
}

}  // namespace orvo
