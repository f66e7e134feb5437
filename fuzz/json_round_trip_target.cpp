// Fuzz target: any dump the loader takes, exported as JSON text and imported, gives the file a save writes;
// the strict rules take it too, unless its header or end byte is one that check calls an error.
#include "dump_file.h"
#include "dump_json.h"
#include "fuzz_target.h"

#include <algorithm>

namespace orvo {

namespace {

// No status byte behind the header's F0, and F7 at the end: what check asks of the framing.
bool FramingIsWhole(const DumpImage& image)
{
    const auto header = image.Header().subspan<1>();
    return std::all_of(header.begin(), header.end(), [](Byte b) { return b < kFirstStatusByte; }) &&
           image.EndByte() == kSysExEnd;
}

// The file a save of the imported dump writes: the checksums renewed, as a save renews them.
void RequireSameFile(const JsonImport& imported, const LoadedDump& dump, const char* property)
{
    DumpImage saved = imported.dump->image;
    RenewChecksums(saved);
    Require(EncodeDump(saved, imported.dump->leading) == EncodeDump(dump.image, dump.leading), property);
}

}  // namespace

int FuzzOneInput(std::span<const std::uint8_t> input)
{
    LoadResult loaded = DecodeDump(input);
    if (!loaded.dump) return 0;
    LoadedDump& dump = *loaded.dump;
    RenewChecksums(dump.image);
    const std::string text = DumpToJson(dump.image, dump.leading);
    const JsonImport imported = DumpFromJson(text);
    Require(imported.dump.has_value(), "the export of a loaded dump is taken");
    Require(imported.warnings.empty(), "without a warning");
    RequireSameFile(imported, dump, "and gives the file a save writes");
    const JsonImport strict = DumpFromJson(text, ImportRules::RefuseOddChanges);
    Require(strict.dump.has_value() == FramingIsWhole(dump.image),
            "the strict rules refuse exactly a header or end byte that check calls an error");
    Require(strict.warnings.empty(), "the strict rules warn of nothing");
    if (strict.dump) RequireSameFile(strict, dump, "and what they take gives the file a save writes");
    return 0;
}

}  // namespace orvo
