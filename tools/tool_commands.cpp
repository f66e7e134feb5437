// The commands that read one dump and show it: info, print and hexdump.
#include "tool_commands.h"

#include "hex_listing.h"
#include "page_layout.h"
#include "tool_args.h"
#include "tool_dump_io.h"
#include "tool_print.h"
#include "tool_report.h"

#include <optional>
#include <string_view>

namespace orvo {

namespace {

// Only this position is sure to be filled, because the dispatcher's table demands at least one
// operand. FROM and TO may be missing, so their positions are tested against the size first.
constexpr std::size_t kFileOperand = 0;
constexpr std::size_t kFromOperand = 1;
constexpr std::size_t kToOperand = 2;
constexpr char kPrintCommand[] = "print";

// FROM alone prints that program alone; neither prints them all.
std::optional<PrintRange> ReadPrintRange(std::span<const std::string> operands, std::ostream& err)
{
    PrintRange range{kFirstProgram, kLastProgram};
    if (operands.size() > kFromOperand) {
        const std::optional<int> from = ReadProgramNumber(operands, kFromOperand, kPrintCommand, err);
        if (!from) return std::nullopt;
        // Both ends move, so "FILE 5" gives 5 to 5; a TO that follows replaces the upper end
        // alone, and "FILE 5 9" gives 5 to 9.
        range = {*from, *from};
    }
    if (operands.size() > kToOperand) {
        const std::optional<int> to = ReadProgramNumber(operands, kToOperand, kPrintCommand, err);
        if (!to) return std::nullopt;
        range.to = *to;
    }
    // Only a given TO can put the ends out of order, since FROM alone makes them equal. The
    // message can therefore index both operands.
    if (range.from > range.to) {
        const std::string what = "FROM " + operands[kFromOperand] + " is above TO " + operands[kToOperand];
        ReportUsageError(err, kPrintCommand, what);
        return std::nullopt;
    }
    return range;
}

}  // namespace

int RunInfo(const CommandArgs& args, std::ostream& out, std::ostream& err)
{
    const std::optional<LoadedDump> dump = LoadDumpReporting(args.operands[kFileOperand], err);
    if (!dump) return kExitFileError;
    return FileStatus(WriteOutputReporting(out, InfoText(dump->image, dump->leading), err));
}

int RunPrint(const CommandArgs& args, std::ostream& out, std::ostream& err)
{
    // The numbers are checked before the file is loaded, so a bad range is a usage error whatever
    // state the file is in.
    const std::optional<PrintRange> range = ReadPrintRange(args.operands, err);
    if (!range) return kExitUsageError;
    const std::optional<LoadedDump> dump = LoadDumpReporting(args.operands[kFileOperand], err);
    if (!dump) return kExitFileError;
    return FileStatus(WriteOutputReporting(out, PrintText(dump->image, range->from, range->to), err));
}

int RunHexdump(const CommandArgs& args, std::ostream& out, std::ostream& err)
{
    const std::string& file = args.operands[kFileOperand];
    // This has to come before the write, which would replace the dump with its own listing.
    // Without an output option it passes.
    if (!CheckOutputIsNotInput(file, args.out, err)) return kExitFileError;
    const std::optional<LoadedDump> dump = LoadDumpReporting(file, err);
    if (!dump) return kExitFileError;
    const std::string text = HexListingFileText(HexListing(ListedBytes(dump->image)));
    return FileStatus(WriteTextReporting(args.out, out, text, err));
}

}  // namespace orvo
