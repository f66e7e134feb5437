// The hexadecimal listing of the dump: sixteen bytes to a line with their characters beside them, and its file text.
#include "hex_listing.h"

#include <cstdio>

namespace {

constexpr Byte kFirstPrintable = 0x20;
constexpr Byte kLastPrintable = 0x7E;
constexpr char kUnprintable = '.';
constexpr char kPastEndCell[] = ".. ";
constexpr char kPastEndCharacter = '.';
constexpr std::size_t kFormatCapacity = 32;

// Pads to at least four uppercase digits, so displacement 16 gives "0010" and two blanks; a
// displacement above FFFF simply takes more digits. The cast matches the argument to the `l` in
// the format.
std::string FormatDisplacement(std::size_t displacement)
{
    char text[kFormatCapacity];
    std::snprintf(text, sizeof text, "%04lX  ", static_cast<unsigned long>(displacement));
    return text;
}

std::string FormatCell(Byte value)
{
    char text[kFormatCapacity];
    std::snprintf(text, sizeof text, "%02X ", static_cast<unsigned>(value));
    return text;
}

// A '.' in the character column is ambiguous: byte 2E is printable and gives it too, so only the
// hexadecimal cell tells them apart.
char CharacterOf(Byte value)
{
    const bool printable = value >= kFirstPrintable && value <= kLastPrintable;
    return printable ? static_cast<char>(value) : kUnprintable;
}

// Positions past the end still get a filler as wide as a real cell, which keeps the characters in
// one column. With 20 bytes, the line at 16 has four real cells and twelve fillers.
std::string FormatLine(std::span<const Byte> data, std::size_t displacement)
{
    std::string cells = FormatDisplacement(displacement);
    std::string characters;
    for (std::size_t i = displacement; i < displacement + kListingBytesPerLine; ++i) {
        const bool inside = i < data.size();
        cells += inside ? FormatCell(data[i]) : kPastEndCell;
        characters += inside ? CharacterOf(data[i]) : kPastEndCharacter;
    }
    return cells + characters;
}

}  // namespace

std::span<const Byte> ListedBytes(const DumpImage& image)
{
    // This is a view into the image, not a copy, so the image must outlive it.
    return std::span<const Byte>(image.bytes).subspan(kListingOffset, kListingLength);
}

std::vector<std::string> HexListing(std::span<const Byte> data)
{
    std::vector<std::string> lines;
    // A partial last line counts as a line: 20 bytes give two, and empty data gives none.
    for (std::size_t displacement = 0; displacement < data.size(); displacement += kListingBytesPerLine)
        lines.push_back(FormatLine(data, displacement));
    return lines;
}

std::string HexListingFileText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + kListingLineEnd;
    return text;
}
