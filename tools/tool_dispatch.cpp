// The tool's command line: choosing the command, checking its operand count, and the usage text.
#include "tool_dispatch.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <string_view>

#include "tool_collection_commands.h"
#include "tool_commands.h"
#include "tool_dump_io.h"
#include "tool_file_commands.h"
#include "tool_report.h"
#include "tool_text_commands.h"

namespace orvo {

namespace {

using CommandFunction = int (*)(std::span<const std::string>, std::ostream&, std::ostream&);

struct Command {
    std::string_view name;
    std::string_view operands;
    std::size_t minOperands;
    std::size_t maxOperands;
    std::string_view summary;
    CommandFunction run;
};

constexpr std::size_t kCommandCount = 12;
constexpr std::size_t kAny = std::numeric_limits<std::size_t>::max();
constexpr std::array<Command, kCommandCount> kCommands = {{
    // clang-format off
    // name     operands          min max  summary                                                        run
    {"info",    kInfoOperands,    1,  1,  "leading bytes, both checksums and the 100 program entries",    RunInfo},
    {"print",   kPrintOperands,   1,  3,  "the printed pages of programs FROM to TO (all when omitted)",  RunPrint},
    {"hexdump", kHexdumpOperands, 1,  3,  "the hex listing as HEXDUMP.TXT holds it, to stdout or OUT",    RunHexdump},
    {"resave",  kResaveOperands,  2,  2,  "save the dump to OUT with renewed checksums",                  RunResave},
    {"copy",    kCopyOperands,    4,  4,  "program N of SRC replaces program M of DEST; DEST is saved",   RunCopy},
    {"demo",    kDemoOperands,    1,  1,  "write the demo dump to OUT",                                   RunDemo},
    {"export",  kExportOperands,  1,  3,  "the dump as JSON text, to stdout or OUT",                      RunExport},
    {"import",  kImportOperands,  2,  2,  "the dump rebuilt from JSON text (- for stdin), saved to OUT",  RunImport},
    {"diff",    kDiffOperands,    2,  3,  "what differs between dumps A and B; exit 1 when they differ",  RunDiff},
    {"check",   kCheckOperands,   1,  kAny, "findings in the dumps named and the .syx files under folders", RunCheck},
    {"find",    kFindOperands,    2,  kAny, "the programs whose name matches PATTERN (* and ?, any case)",  RunFind},
    {"dups",    kDupsOperands,    1,  kAny, "groups of programs with the same bytes (--names: names too)",  RunDups},
    // clang-format on
}};

constexpr char kHelpOption[] = "--help";
constexpr std::size_t kUsageCapacity = 160;

const Command* FindCommand(std::string_view name)
{
    const auto named = [name](const Command& command) { return command.name == name; };
    const auto found = std::find_if(kCommands.begin(), kCommands.end(), named);
    return found == kCommands.end() ? nullptr : &*found;
}

std::string UsageLine(const Command& command)
{
    char line[kUsageCapacity];
    std::snprintf(line, sizeof line, "%s %-7.*s %-16.*s  %.*s\n", kToolName,
                  static_cast<int>(command.name.size()), command.name.data(),
                  static_cast<int>(command.operands.size()), command.operands.data(),
                  static_cast<int>(command.summary.size()), command.summary.data());
    return line;
}

int RunCommand(const Command& command, std::span<const std::string> operands, std::ostream& out,
               std::ostream& err)
{
    if (std::find(operands.begin(), operands.end(), kHelpOption) != operands.end())
        return FileStatus(WriteOutputReporting(out, UsageLine(command), err));
    if (operands.size() < command.minOperands || operands.size() > command.maxOperands) {
        const std::string what = "expected " + std::string(command.operands);
        return ReportUsageError(err, command.name, what);
    }
    return command.run(operands, out, err);
}

}  // namespace

std::string UsageText()
{
    std::string text;
    for (const Command& command : kCommands)
        text += UsageLine(command);
    return text;
}

int RunTool(std::span<const std::string> args, std::ostream& out, std::ostream& err)
{
    if (args.empty()) return ReportUsageError(err, "", "missing command");
    if (args[0] == kHelpOption) return FileStatus(WriteOutputReporting(out, UsageText(), err));
    const Command* command = FindCommand(args[0]);
    if (command == nullptr) return ReportUsageError(err, "", "unknown command '" + args[0] + "'");
    return RunCommand(*command, args.subspan(1), out, err);
}

}  // namespace orvo
