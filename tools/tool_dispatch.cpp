// The tool's command line: choosing the command, its options and operand count, and the usage text.
#include "tool_dispatch.h"

#include "tool_args.h"
#include "tool_collection_commands.h"
#include "tool_commands.h"
#include "tool_dump_io.h"
#include "tool_file_commands.h"
#include "tool_report.h"
#include "tool_text_commands.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <string_view>

namespace orvo {

namespace {

using CommandFunction = int (*)(const CommandArgs&, std::ostream&, std::ostream&);

// A command is one row: the help line, the operand check and the options all come from it.
struct Command {
    std::string_view name;
    std::string_view operands;
    // Bits of ToolOption. A bit that is not set here makes ParseCommandArgs refuse that option as
    // unknown, and keeps it out of the synopsis.
    unsigned options;
    // The command functions rely on this bound and may index their operands unchecked: RunFind
    // reads operands[0] and takes the rest from 1 on, which its row's minimum of 2 makes valid.
    std::size_t minOperands;
    std::size_t maxOperands;
    std::string_view summary;
    CommandFunction run;
};

// As a maximum it switches the upper check off, since no operand count can be greater than the
// largest size_t.
constexpr std::size_t kAny = std::numeric_limits<std::size_t>::max();
// The order of the rows is the order of the lines in the usage text.
constexpr auto kCommands = std::to_array<Command>({
    // clang-format off
    // name     operands          options                        min max  summary                                                              run
    {"info",    kInfoOperands,    kNoOptions,                    1,  1,  "leading bytes, both checksums and the 100 program entries",          RunInfo},
    {"print",   kPrintOperands,   kNoOptions,                    1,  3,  "the printed pages of programs FROM to TO (all when omitted)",        RunPrint},
    {"hexdump", kHexdumpOperands, kOutOption,                    1,  1,  "the hex listing as HEXDUMP.TXT holds it, to stdout or OUT",          RunHexdump},
    {"resave",  kResaveOperands,  kIgnoreLockOption | kForceOption, 2,  2,  "save the dump to OUT with renewed checksums",                        RunResave},
    {"copy",    kCopyOperands,    kIgnoreLockOption,             4,  4,  "program N of SRC replaces program M of DEST; DEST is saved",         RunCopy},
    {"demo",    kDemoOperands,    kForceOption,                  1,  1,  "write the demo dump to OUT",                                         RunDemo},
    {"export",  kExportOperands,  kOutOption,                    1,  1,  "the dump as JSON text, to stdout or OUT",                            RunExport},
    {"import",  kImportOperands,  kStrictOption | kForceOption,  2,  2,  "the dump rebuilt from JSON text, saved to OUT; --strict: no odd edits", RunImport},
    {"diff",    kDiffOperands,    kProgramsOption,               2,  2,  "what differs between dumps A and B; exit 1 when they differ",        RunDiff},
    {"check",   kCheckOperands,   kNoOptions,                    1,  kAny, "findings in the dumps named and the .syx files under folders",   RunCheck},
    {"find",    kFindOperands,    kNoOptions,                    2,  kAny, "the programs whose name matches PATTERN (* and ?, any case)",    RunFind},
    {"dups",    kDupsOperands,    kNamesOption,                  1,  kAny, "groups of programs with the same bytes (--names: names too)",    RunDups},
    // clang-format on
});

constexpr char kVersionOption[] = "--version";
constexpr char kUsageWord[] = "Usage: ";
constexpr std::size_t kUsageCapacity = 200;

// The match is exact, case included, and a shortened name finds nothing. The pointer leads into
// the constant table, so it stays valid for the whole run; null means there is no such command.
const Command* FindCommand(std::string_view name)
{
    const auto named = [name](const Command& command) { return command.name == name; };
    const auto found = std::find_if(kCommands.begin(), kCommands.end(), named);
    return found == kCommands.end() ? nullptr : &*found;
}

// "[-o OUT] FILE": the options first, then the operands.
std::string Synopsis(const Command& command)
{
    const std::string options = OptionsUsage(command.options);
    return options.empty() ? std::string(command.operands) : options + " " + std::string(command.operands);
}

// Name and synopsis are padded to 7 and 20 columns so that the summaries line up: "[-o OUT] FILE"
// has 13 characters and gets 7 blanks. A longer synopsis is not cut but pushes its summary to the
// right.
std::string UsageLine(const Command& command)
{
    const std::string synopsis = Synopsis(command);
    char line[kUsageCapacity];
    // A string_view need not end in a null character, so name and summary are printed with an
    // explicit length, which printf takes as an int. The line with its newline and final null must
    // fit in kUsageCapacity, or snprintf cuts its end off, newline first.
    std::snprintf(line, sizeof line, "%s %-7.*s %-20s  %.*s\n", kToolName,
                  static_cast<int>(command.name.size()), command.name.data(), synopsis.c_str(),
                  static_cast<int>(command.summary.size()), command.summary.data());
    return line;
}

int RunCommand(const Command& command, std::span<const std::string> args, std::ostream& out,
               std::ostream& err, OutputKind outKind)
{
    // Help comes before parsing, which would refuse "-h" as an unknown option, and before the
    // operand count, so "copy -h" works without operands.
    if (AsksForHelp(args)) return FileStatus(WriteOutputReporting(out, kUsageWord + UsageLine(command), err));
    const ParsedArgs parsed = ParseCommandArgs(args, command.options);
    if (!parsed.args) return ReportUsageError(err, command.name, parsed.error);
    const std::size_t count = parsed.args->operands.size();
    // Options and their values are already taken out of the count: "hexdump -o OUT FILE" has one
    // operand.
    if (count < command.minOperands || count > command.maxOperands)
        return ReportUsageError(err, command.name, "expected " + Synopsis(command));
    // The parsed result is const, so outKind is set in a copy. The parser leaves it at Other,
    // because the words cannot tell what standard output is.
    CommandArgs commandArgs = *parsed.args;
    commandArgs.outKind = outKind;
    return command.run(commandArgs, out, err);
}

}  // namespace

std::string UsageText()
{
    std::string text =
        std::string(kUsageWord) + kToolName + " COMMAND [ARGUMENT...], where COMMAND is one of:\n";
    for (const Command& command : kCommands)
        text += UsageLine(command);
    return text;
}

std::string VersionText()
{
    return std::string(kToolName) + " " + ORVO_VERSION + "\n";
}

// The status returned here becomes the exit status of the process.
int RunTool(std::span<const std::string> args, std::ostream& out, std::ostream& err, OutputKind outKind)
{
    // Must come first, as the lines below read args[0].
    if (args.empty()) return ReportUsageError(err, "", "missing command");
    if (args[0] == "-h" || args[0] == "--help")
        return FileStatus(WriteOutputReporting(out, UsageText(), err));
    // Recognised only as the first word; after a command name it goes to that command's parser,
    // which knows no such option.
    if (args[0] == kVersionOption) return FileStatus(WriteOutputReporting(out, VersionText(), err));
    const Command* command = FindCommand(args[0]);
    if (command == nullptr) return ReportUsageError(err, "", "unknown command '" + args[0] + "'");
    // With the command name alone, subspan(1) is empty, and the row's minimum then decides whether
    // that is an error.
    return RunCommand(*command, args.subspan(1), out, err, outKind);
}

}  // namespace orvo
