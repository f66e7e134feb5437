// Fuzz target: any dump the loader takes, exported as JSON text and imported, even under the strict rules,
// gives the file a save writes.
#include "dump_file.h"
#include "dump_json.h"
#include "fuzz_target.h"

namespace orvo {

int FuzzOneInput(std::span<const std::uint8_t> input)
{
    LoadResult loaded = DecodeDump(input);
    if (!loaded.dump) return 0;
    LoadedDump& dump = *loaded.dump;
    RenewChecksums(dump.image);
    const JsonImport imported =
        DumpFromJson(DumpToJson(dump.image, dump.leading), ImportRules::RefuseOddChanges);
    Require(imported.dump.has_value(), "the export of a loaded dump is taken, strict rules and all");
    Require(imported.warnings.empty(), "without a warning");
    Require(EncodeDump(imported.dump->image, imported.dump->leading) == EncodeDump(dump.image, dump.leading),
            "and gives the file a save writes");
    return 0;
}

}  // namespace orvo
