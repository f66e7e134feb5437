// A dump as JSON text: everything needed to rebuild its file, and readable fields to edit by hand.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "dump_file.h"
#include "dump_image.h"

namespace orvo {

// The longest JSON text the tool reads: many times what any dump's text takes, however indented.
inline constexpr std::size_t kMaxDumpJsonSize = 16 * 1024 * 1024;

// The JSON text of a dump: UTF-8, keys in a fixed order, two-space indent, ending with a line end.
std::string DumpToJson(const DumpImage& image, int leading);

struct [[nodiscard]] JsonImport {
    std::optional<LoadedDump> dump;  // with both checksums renewed
    std::string error;               // "line L, column C: what is wrong", when there is no dump
};

// Rebuilds the dump from its JSON text. Where a program's readable fields differ from what its raw
// bytes show, the fields win; the checksums in the text are not read, since a save renews them.
JsonImport DumpFromJson(std::string_view text);

}  // namespace orvo
