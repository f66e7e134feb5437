// The hexadecimal listing of the dump: sixteen bytes to a line with their characters beside them, and its
// file text.
#pragma once

#include "dump_image.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace orvo {

// The listing starts after the message header and spans as many bytes as the dump proper, so its
// last five bytes are the first five of the leading area.
inline constexpr std::size_t kListingOffset = kHeaderSize;
inline constexpr std::size_t kListingLength = kDumpSize;
inline constexpr std::size_t kListingBytesPerLine = 16;
inline constexpr std::size_t kListingLineCount =
    (kListingLength + kListingBytesPerLine - 1) / kListingBytesPerLine;

// A line: displacement "%04lX  ", sixteen cells "%02X " (".. " past the end), sixteen characters.
inline constexpr std::size_t kDisplacementWidth = 6;
inline constexpr std::size_t kCellWidth = 3;
inline constexpr std::size_t kListingLineLength =
    kDisplacementWidth + kListingBytesPerLine * kCellWidth + kListingBytesPerLine;

// Each line of the file ends with CR LF.
inline constexpr char kListingLineEnd[] = "\r\n";
inline constexpr std::size_t kListingLineEndSize = sizeof kListingLineEnd - 1;

// The listing is written to this file in the current working directory.
inline constexpr char kHexDumpFileName[] = "HEXDUMP.TXT";

static_assert(kListingOffset == 5 && kListingLength == 14602);
static_assert(kListingOffset + kListingLength <= kImageSize);
static_assert(kListingLineCount == 913);
static_assert(kListingLineLength == 70);
static_assert(kListingLineCount * (kListingLineLength + kListingLineEndSize) == 65736);

// The bytes the listing covers: image offsets 5 to 14606.
std::span<const Byte> ListedBytes(const DumpImage& image);

// One line per sixteen bytes, the last one padded past the end of data.
std::vector<std::string> HexListing(std::span<const Byte> data);

// The lines joined, each followed by CR LF; no heading and no empty line at the end.
std::string HexListingFileText(const std::vector<std::string>& lines);

}  // namespace orvo
