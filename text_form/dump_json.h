// A dump as JSON text: everything needed to rebuild its file, and readable fields to edit by hand.
#pragma once

#include "dump_file.h"
#include "dump_image.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvo {

// The longest JSON text the tool reads: many times what any dump's text takes, however indented.
inline constexpr std::size_t kMaxDumpJsonSize = 16 * 1024 * 1024;

// The JSON text of a dump: UTF-8, keys in a fixed order, two-space indent, ending with a line end.
std::string DumpToJson(const DumpImage& image, int leading);

struct [[nodiscard]] JsonImport {
    std::optional<LoadedDump> dump;     // checksums left for the save to renew
    std::string error;                  // "line L, column C: PATH: what is wrong", when there is no dump
    std::vector<std::string> warnings;  // the same form: changes taken that the editor could not make
};

// Whether a change the editor could not make (a volume outside 1 to 10, say) is refused, or taken with a
// warning.
enum class ImportRules { WarnOfOddChanges, RefuseOddChanges };

// Rebuilds the dump from its JSON text. Where a program's readable fields differ from what its raw
// bytes show, the fields win; a field equal to what the raw bytes show is taken as they are, whatever its
// value. The checksums in the text are not read, since a save renews them.
JsonImport DumpFromJson(std::string_view text, ImportRules rules = ImportRules::WarnOfOddChanges);

}  // namespace orvo
