// What differs between two dumps, as lines a person reads.
#pragma once

#include "dump_file.h"

#include <string>

namespace orvo {

// Nothing when a and b hold the same data (their stored checksums aside, which a save renews). Else,
// for each program that differs, its number and name and one line for each field that differs, both
// values in display form; then the leading bytes, header, data block and end byte, unless programsOnly.
std::string DiffDumps(const LoadedDump& a, const LoadedDump& b, bool programsOnly);

}  // namespace orvo
