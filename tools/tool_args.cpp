// Reading the operands of the tool's commands: program numbers and the hex listing's output option.
#include "tool_args.h"

#include <algorithm>

#include "dump_image.h"
#include "tool_report.h"

namespace orvo {

namespace {

constexpr std::size_t kMaxDigits = 3;  // enough for 100; longer numbers are out of range anyway
constexpr int kDecimalBase = 10;
constexpr char kOutputOption[] = "-o";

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

}  // namespace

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

std::optional<ListingOperands> ParseListingOperands(std::span<const std::string> operands)
{
    ListingOperands parsed;
    bool haveFile = false;
    for (std::size_t i = 0; i < operands.size(); ++i) {
        if (operands[i] == kOutputOption) {
            if (parsed.out || i + 1 == operands.size()) return std::nullopt;
            parsed.out = operands[++i];
        } else if (!haveFile) {
            parsed.file = operands[i];
            haveFile = true;
        } else {
            return std::nullopt;
        }
    }
    if (!haveFile) return std::nullopt;
    return parsed;
}

}  // namespace orvo
