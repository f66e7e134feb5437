// The file text of the dump's hex listing, written straight into one buffer for the command line.
#pragma once

#include <string>

#include "dump_image.h"

// Byte for byte what HexListingFileText(HexListing(ListedBytes(image))) gives, without formatting
// each cell through the C library: the whole listing costs a few microseconds instead of a millisecond.
std::string HexListingText(const DumpImage& image);
