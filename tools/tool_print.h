// The text the tool prints: the summary of a dump and its printed pages as plain text.
#pragma once

#include "dump_image.h"

#include <string>

namespace orvo {

// Leading bytes, both checksums as stored and as computed, then the 100 program entries, one a line.
std::string InfoText(const DumpImage& image, int leading);

// The printed pages of programs from to to (both within 1 to 100, from not above to), laid out with
// a character height and widest character of one: a text output at (x, y) is row y, column x.
// Pages are separated by a line holding a single form feed.
std::string PrintText(const DumpImage& image, int from, int to);

}  // namespace orvo
