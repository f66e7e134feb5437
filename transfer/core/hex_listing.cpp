// The hexadecimal listing of the dump: sixteen bytes to a line with their characters beside them, and its
// file text.
#include "hex_listing.h"

namespace orvo {

namespace {

// Turns a run of bytes into fixed-width text lines. HexListing steps through the data sixteen
// bytes at a time and FormatLine overwrites a line of blanks at computed columns.
// HexListingFileText joins finished lines rather than bytes, so a caller can pass lines it took
// back from a list. Displacements count from the start of the data passed in, not from the start
// of the image.
constexpr Byte kFirstPrintable = 0x20;
constexpr Byte kLastPrintable = 0x7E;
constexpr char kUnprintable = '.';
constexpr char kPastEndCell[] = ".. ";
constexpr char kPastEndCharacter = '.';
constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr std::size_t kDisplacementDigits = 4;
constexpr int kNibbleBits = 4;
constexpr unsigned kNibbleMask = 0xF;
static_assert(kDisplacementDigits < kDisplacementWidth);
constexpr std::size_t kCharactersColumn = kDisplacementWidth + kCellWidth * kListingBytesPerLine;
static_assert(kCharactersColumn + kListingBytesPerLine == kListingLineLength);

// Formatted by hand rather than through snprintf: the listing is built whole each time it is shown or
// written.
void PutDisplacement(std::string& line, std::size_t displacement)
{
    // Digits are taken lowest first and stored from right to left. Digits above the fourth would
    // be dropped; the last line of the 14602 listed bytes starts at 14592, which is 3900 in
    // hexadecimal, so four are enough.
    for (std::size_t digit = 0; digit < kDisplacementDigits; ++digit)
        line[kDisplacementDigits - 1 - digit] =
            kHexDigits[(displacement >> (kNibbleBits * digit)) & kNibbleMask];
}

std::size_t CellColumn(std::size_t position)
{
    return kDisplacementWidth + kCellWidth * position;
}

void PutCell(std::string& line, std::size_t position, Byte value)
{
    const std::size_t at = CellColumn(position);
    line[at] = kHexDigits[value >> kNibbleBits];
    line[at + 1] = kHexDigits[value & kNibbleMask];
}

char CharacterOf(Byte value)
{
    const bool printable = value >= kFirstPrintable && value <= kLastPrintable;
    return printable ? static_cast<char>(value) : kUnprintable;
}

std::string FormatLine(std::span<const Byte> data, std::size_t displacement)
{
    std::string line(kListingLineLength, ' ');
    PutDisplacement(line, displacement);
    for (std::size_t position = 0; position < kListingBytesPerLine; ++position) {
        const std::size_t i = displacement + position;
        if (i < data.size()) {
            PutCell(line, position, data[i]);
            line[kCharactersColumn + position] = CharacterOf(data[i]);
        } else {
            // The replacement is as wide as the cell, which keeps the characters column in place.
            // In the full listing the last line holds 14602 - 14592 = 10 bytes, so positions 10 to
            // 15 come here.
            line.replace(CellColumn(position), kCellWidth, kPastEndCell);
            line[kCharactersColumn + position] = kPastEndCharacter;
        }
    }
    return line;
}

}  // namespace

std::span<const Byte> ListedBytes(const DumpImage& image)
{
    // A view into image, not a copy: it must not outlive image.
    return std::span<const Byte>(image.bytes).subspan(kListingOffset, kListingLength);
}

std::vector<std::string> HexListing(std::span<const Byte> data)
{
    std::vector<std::string> lines;
    for (std::size_t displacement = 0; displacement < data.size(); displacement += kListingBytesPerLine)
        lines.push_back(FormatLine(data, displacement));
    return lines;
}

std::string HexListingFileText(const std::vector<std::string>& lines)
{
    std::string text;
    text.reserve(lines.size() * (kListingLineLength + kListingLineEndSize));
    for (const std::string& line : lines)
        text.append(line).append(kListingLineEnd);
    return text;
}

}  // namespace orvo
