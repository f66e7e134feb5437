// The file text of the dump's hex listing, written straight into one buffer for the command line.
#include "listing_text.h"

#include <algorithm>
#include <span>

#include "hex_listing.h"

namespace {

// Builds the whole listing in one string of fixed size, allocated full of blanks. Each line is
// then written in place at its number times kFileLineLength: displacement, hex cells, character
// column and line end. Since blanks are never written, the column constants must agree with the
// listing's layout.
constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr int kNibbleBits = 4;
constexpr unsigned kNibbleMask = 0x0F;
constexpr std::size_t kDisplacementDigits = 4;
constexpr std::size_t kFileLineLength = kListingLineLength + kListingLineEndSize;
constexpr std::size_t kCharacterColumn = kDisplacementWidth + kListingBytesPerLine * kCellWidth;
constexpr Byte kFirstPrintable = 0x20;
constexpr Byte kLastPrintable = 0x7E;
constexpr char kUnprintable = '.';
constexpr char kPastEndCell[] = ".. ";
constexpr char kPastEndCharacter = '.';

// Four digits hold every displacement of the listing, as "%04lX" writes it.
static_assert(kListingLength <= (std::size_t{1} << (kNibbleBits * kDisplacementDigits)));
static_assert(kCharacterColumn + kListingBytesPerLine == kListingLineLength);
static_assert(sizeof kPastEndCell - 1 == kCellWidth);

// Fills from the right, lowest digit first: 0x1A3 in 4 digits puts 3 in out[3] and ends as "01A3".
// Digits that do not fit are dropped, and no zero byte is added.
void WriteHex(std::size_t value, std::size_t digits, char* out)
{
    for (std::size_t i = 0; i < digits; ++i)
        out[digits - 1 - i] = kHexDigits[(value >> (kNibbleBits * i)) & kNibbleMask];
}

char CharacterOf(Byte value)
{
    return value >= kFirstPrintable && value <= kLastPrintable ? static_cast<char>(value) : kUnprintable;
}

// The line starts out all blanks, so only the non-blank characters are written.
void WriteLine(std::span<const Byte> data, std::size_t displacement, char* line)
{
    WriteHex(displacement, kDisplacementDigits, line);
    for (std::size_t i = 0; i < kListingBytesPerLine; ++i) {
        char* cell = line + kDisplacementWidth + i * kCellWidth;
        const std::size_t at = displacement + i;
        if (at < data.size()) {
            // One less than the cell's width of 3: two digits, and the blank after them is already
            // there.
            WriteHex(data[at], kCellWidth - 1, cell);
            line[kCharacterColumn + i] = CharacterOf(data[at]);
        } else {
            // Past the end of the data the cells are still filled, so a last, partial line is as
            // long as the others.
            std::copy_n(kPastEndCell, kCellWidth, cell);
            line[kCharacterColumn + i] = kPastEndCharacter;
        }
    }
    std::copy_n(kListingLineEnd, kListingLineEndSize, line + kListingLineLength);
}

}  // namespace

std::string HexListingText(const DumpImage& image)
{
    const std::span<const Byte> data = ListedBytes(image);
    std::string text(kListingLineCount * kFileLineLength, ' ');
    for (std::size_t n = 0; n < kListingLineCount; ++n)
        WriteLine(data, n * kListingBytesPerLine, text.data() + n * kFileLineLength);
    return text;
}
