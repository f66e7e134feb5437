// Reading the tool's command lines: options and operands of a command, and program numbers.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvo {

// The options a command takes, as bits of its row in the command table.
enum ToolOption : unsigned {
    kNoOptions = 0,
    kOutOption = 1U << 0,         // -o OUT
    kProgramsOption = 1U << 1,    // --programs
    kStrictOption = 1U << 2,      // --strict
    kNamesOption = 1U << 3,       // --names
    kIgnoreLockOption = 1U << 4,  // --ignore-lock
    kForceOption = 1U << 5,       // --force
};

// What standard output is: a terminal takes no dump unless the user insists.
enum class OutputKind { Other, Terminal };

// A command's operands, and the options it was given.
struct CommandArgs {
    std::vector<std::string> operands;
    std::optional<std::string> out;
    bool programsOnly = false;
    bool strict = false;
    bool names = false;
    bool ignoreLock = false;                 // save even while another program holds the file's lock
    bool force = false;                      // write a dump to a terminal
    OutputKind outKind = OutputKind::Other;  // set by the caller, not by the words
};

// What stands for standard input or output where a file is named.
inline constexpr char kStandardStreamName[] = "-";

// Whether args ask for the usage (-h or --help before any "--").
bool AsksForHelp(std::span<const std::string> args);

struct [[nodiscard]] ParsedArgs {
    std::optional<CommandArgs> args;
    std::string error;  // what is wrong, when there are no args
};

// Options and operands in any order; "--" ends the options, and "-" is an operand. An option the
// command does not take, or one given twice, is an error.
ParsedArgs ParseCommandArgs(std::span<const std::string> args, unsigned options);

// The usage of a command's options, as its help line shows them ("[-o OUT] [--strict]").
std::string OptionsUsage(unsigned options);

// A program number 1 to 100 written in decimal digits only; anything else gives nothing.
std::optional<int> ParseProgramNumber(std::string_view text);

// Reads the program number at operands[index] of command; reports a usage error when it is none.
std::optional<int> ReadProgramNumber(std::span<const std::string> operands, std::size_t index,
                                     std::string_view command, std::ostream& err);

}  // namespace orvo
