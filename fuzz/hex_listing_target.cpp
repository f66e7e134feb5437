// Fuzz target: the hex listing of random bytes, as many as the listed part of an image holds at most. A
// listing has one line of fixed length for every sixteen bytes, numbered by its first byte; its cells read
// back as the bytes and its characters column shows them; the file text is the lines with their line ends.
#include "fuzz_target.h"
#include "hex_listing.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace orvo {

namespace {

constexpr std::size_t kDisplacementDigits = 4;
constexpr std::size_t kCharactersColumn = kDisplacementWidth + kCellWidth * kListingBytesPerLine;

int HexValue(char digit)
{
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return -1;
}

// The number a run of capital hex digits stands for, or -1 when one of them is no such digit.
long HexNumber(std::string_view digits)
{
    long value = 0;
    for (const char digit : digits) {
        if (HexValue(digit) < 0) return -1;
        value = value * 16 + HexValue(digit);
    }
    return value;
}

char Shown(std::uint8_t byte)
{
    return byte >= 0x20 && byte <= 0x7E ? static_cast<char>(byte) : '.';
}

void CheckLine(std::string_view line, std::span<const std::uint8_t> data, std::size_t first)
{
    Require(line.size() == kListingLineLength, "every line has the fixed length");
    Require(HexNumber(line.substr(0, kDisplacementDigits)) == static_cast<long>(first % 0x10000) &&
                line.substr(kDisplacementDigits, 2) == "  ",
            "a line starts with the displacement of its first byte");
    for (std::size_t p = 0; p < kListingBytesPerLine; ++p) {
        const std::string_view cell = line.substr(kDisplacementWidth + kCellWidth * p, kCellWidth);
        const char character = line[kCharactersColumn + p];
        if (first + p < data.size()) {
            Require(HexNumber(cell.substr(0, 2)) == data[first + p] && cell[2] == ' ',
                    "a cell reads back as its byte");
            Require(character == Shown(data[first + p]), "the characters column shows the byte");
        } else {
            Require(cell == ".. " && character == '.', "cells past the end are dotted");
        }
    }
}

void CheckListing(std::span<const std::uint8_t> data)
{
    const std::vector<std::string> lines = HexListing(data);
    Require(lines.size() == (data.size() + kListingBytesPerLine - 1) / kListingBytesPerLine,
            "one line for every sixteen bytes");
    for (std::size_t i = 0; i < lines.size(); ++i)
        CheckLine(lines[i], data, i * kListingBytesPerLine);
    const std::string text = HexListingFileText(lines);
    Require(text.size() == lines.size() * (kListingLineLength + kListingLineEndSize),
            "the file text is the lines with their line ends");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t at = i * (kListingLineLength + kListingLineEndSize);
        Require(text.compare(at, kListingLineLength, lines[i]) == 0 &&
                    text.compare(at + kListingLineLength, kListingLineEndSize, kListingLineEnd) == 0,
                "each line of the file text ends with CR LF");
    }
}

}  // namespace

int FuzzOneInput(std::span<const std::uint8_t> input)
{
    CheckListing(input.first(std::min(input.size(), kListingLength)));
    return 0;
}

}  // namespace orvo
