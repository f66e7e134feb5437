// Small text helpers the rooms above share: blank trimming and the value of a hex digit.
#pragma once

#include <optional>
#include <string_view>

namespace orvo {

// The text without its leading and trailing blanks; empty when it holds nothing else.
std::string_view TrimBlanks(std::string_view text);
// The text without its trailing blanks.
std::string_view TrimTrailingBlanks(std::string_view text);
// The value of a hex digit of either case, or nothing for any other character.
std::optional<unsigned> HexDigitValue(char c);

}  // namespace orvo
