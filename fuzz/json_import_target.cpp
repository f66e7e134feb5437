// Fuzz target: any bytes as the JSON text of a dump. A refusal names its line and column; a text that is
// taken, exported again and imported, gives the same file.
#include "dump_file.h"
#include "dump_json.h"
#include "fuzz_target.h"

#include <string>
#include <string_view>

namespace orvo {

int FuzzOneInput(std::span<const std::uint8_t> input)
{
    const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
    JsonImport first = DumpFromJson(text);
    if (!first.dump) {
        Require(first.error.starts_with("line ") && first.error.find(", column ") != std::string::npos,
                "a refusal names its line and column");
        return 0;
    }
    LoadedDump& dump = *first.dump;
    const std::vector<Byte> file = EncodeDump(dump.image, dump.leading);
    const JsonImport second = DumpFromJson(DumpToJson(dump.image, dump.leading));
    Require(second.dump.has_value(), "the export of a taken text is taken");
    Require(second.warnings.empty(), "the export of a taken text imports without a warning");
    Require(EncodeDump(second.dump->image, second.dump->leading) == file, "it gives the same file");
    return 0;
}

}  // namespace orvo
