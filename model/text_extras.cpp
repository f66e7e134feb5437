// Blank trimming and hex digit values, written once for every room that reads or shows text.
#include "text_extras.h"

namespace orvo {

namespace {

constexpr char kPaddingBlank = ' ';
constexpr unsigned kFirstLetterDigit = 10;

}  // namespace

std::string_view TrimBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(kPaddingBlank);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kPaddingBlank) + 1 - first);
}

std::string_view TrimTrailingBlanks(std::string_view text)
{
    return text.substr(0, text.find_last_not_of(kPaddingBlank) + 1);
}

std::optional<unsigned> HexDigitValue(char c)
{
    if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a') + kFirstLetterDigit;
    if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A') + kFirstLetterDigit;
    return std::nullopt;
}

}  // namespace orvo
