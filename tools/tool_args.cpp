// Reading the tool's command lines: options and operands of a command, and program numbers.
#include "tool_args.h"

#include "dump_image.h"
#include "tool_report.h"

#include <algorithm>
#include <array>

namespace orvo {

namespace {

constexpr std::size_t kMaxDigits = 3;  // enough for 100; longer numbers are out of range anyway
constexpr int kDecimalBase = 10;
constexpr char kEndOfOptions[] = "--";

// One row an option: its bit, how it is written, and its value's name where it takes one.
struct OptionSpec {
    ToolOption bit;
    std::string_view word;
    std::string_view value;
};

// clang-format off
constexpr std::array<OptionSpec, 6> kOptions = {{
    {kOutOption,        "-o",            "OUT"},
    {kProgramsOption,   "--programs",    ""},
    {kStrictOption,     "--strict",      ""},
    {kNamesOption,      "--names",       ""},
    {kIgnoreLockOption, "--ignore-lock", ""},
    {kForceOption,      "--force",       ""},
}};
// clang-format on

bool IsDigits(std::string_view text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Leading zeros do not count towards the length, so "007" is program 7.
std::string_view WithoutLeadingZeros(std::string_view text)
{
    const std::size_t first = text.find_first_not_of('0');
    return first == std::string_view::npos ? text.substr(text.size() - 1) : text.substr(first);
}

// "-" alone names a stream, and "-3" is a number: neither is an option.
bool IsOptionWord(const std::string& word)
{
    return word.size() > 1 && word.front() == '-' && (word[1] < '0' || word[1] > '9');
}

// The option that word names: written alone, or as a one-letter option with its value attached ("-oOUT").
const OptionSpec* FindOption(std::string_view word)
{
    const auto named = [word](const OptionSpec& option) {
        const bool attachedValue = !option.value.empty() && option.word.size() == 2 && word.size() > 2;
        return attachedValue ? word.starts_with(option.word) : option.word == word;
    };
    const auto spec = std::find_if(kOptions.begin(), kOptions.end(), named);
    return spec == kOptions.end() ? nullptr : &*spec;
}

// Sets the option named word in parsed, taking its value from the word itself or from args[at + 1]; the
// error otherwise.
std::optional<std::string> TakeOption(std::span<const std::string> args, std::size_t& at, unsigned options,
                                      unsigned& seen, CommandArgs& parsed)
{
    const std::string& word = args[at];
    const OptionSpec* spec = FindOption(word);
    if (spec == nullptr || (options & spec->bit) == 0) return "unknown option '" + word + "'";
    const std::string written(spec->word);
    if ((seen & spec->bit) != 0) return "option '" + written + "' given twice";
    seen |= spec->bit;
    if (spec->bit == kOutOption) {
        if (word.size() > spec->word.size()) {
            parsed.out = word.substr(spec->word.size());
        } else {
            if (at + 1 == args.size()) return "option '" + word + "' needs " + std::string(spec->value);
            parsed.out = args[++at];
        }
    }
    parsed.programsOnly = parsed.programsOnly || spec->bit == kProgramsOption;
    parsed.strict = parsed.strict || spec->bit == kStrictOption;
    parsed.names = parsed.names || spec->bit == kNamesOption;
    parsed.ignoreLock = parsed.ignoreLock || spec->bit == kIgnoreLockOption;
    parsed.force = parsed.force || spec->bit == kForceOption;
    return std::nullopt;
}

}  // namespace

bool AsksForHelp(std::span<const std::string> args)
{
    const auto end = std::find(args.begin(), args.end(), kEndOfOptions);
    return std::any_of(args.begin(), end,
                       [](const std::string& arg) { return arg == "-h" || arg == "--help"; });
}

ParsedArgs ParseCommandArgs(std::span<const std::string> args, unsigned options)
{
    CommandArgs parsed;
    unsigned seen = 0;
    bool optionsEnded = false;
    for (std::size_t at = 0; at < args.size(); ++at) {
        if (!optionsEnded && args[at] == kEndOfOptions) {
            optionsEnded = true;
        } else if (!optionsEnded && IsOptionWord(args[at])) {
            if (std::optional<std::string> error = TakeOption(args, at, options, seen, parsed))
                return {std::nullopt, *error};
        } else {
            parsed.operands.push_back(args[at]);
        }
    }
    return {std::move(parsed), {}};
}

std::string OptionsUsage(unsigned options)
{
    std::string usage;
    for (const OptionSpec& option : kOptions) {
        if ((options & option.bit) == 0) continue;
        usage += (usage.empty() ? "[" : " [") + std::string(option.word);
        if (!option.value.empty()) usage += " " + std::string(option.value);
        usage += "]";
    }
    return usage;
}

std::optional<int> ParseProgramNumber(std::string_view text)
{
    if (!IsDigits(text)) return std::nullopt;
    const std::string_view digits = WithoutLeadingZeros(text);
    if (digits.size() > kMaxDigits) return std::nullopt;
    int value = 0;
    for (const char c : digits)
        value = value * kDecimalBase + (c - '0');
    if (value < kFirstProgram || value > kLastProgram) return std::nullopt;
    return value;
}

std::optional<int> ReadProgramNumber(std::span<const std::string> operands, std::size_t index,
                                     std::string_view command, std::ostream& err)
{
    const std::optional<int> number = ParseProgramNumber(operands[index]);
    if (!number) {
        const std::string what = "program number '" + operands[index] + "' is not one of 1 to 100";
        ReportUsageError(err, command, what);
    }
    return number;
}

}  // namespace orvo
