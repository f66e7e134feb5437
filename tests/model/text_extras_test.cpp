// Tests of the shared text helpers: blank trimming and hex digit values.
#include "text_extras.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

namespace orvo {

namespace {

struct TrimCase {
    const char* text;
    const char* both;
    const char* trailing;
};

// clang-format off
const TrimCase kTrimCases[] = {
    {"",           "",      ""},
    {"   ",        "",      ""},
    {"HALL",       "HALL",  "HALL"},
    {"  HALL  ",   "HALL",  "  HALL"},
    {" A B ",      "A B",   " A B"},   // inner blanks stay
    {"\tA ",       "\tA",   "\tA"},    // only blanks are trimmed, not other white space
};
// clang-format on

TEST(TextExtras, TrimmingRemovesOnlyOuterBlanks)
{
    for (const TrimCase& c : kTrimCases) {
        EXPECT_EQ(TrimBlanks(c.text), c.both) << '"' << c.text << '"';
        EXPECT_EQ(TrimTrailingBlanks(c.text), c.trailing) << '"' << c.text << '"';
    }
}

// Every character: the sixteen digits of either case have their values, nothing else has one.
TEST(TextExtras, HexDigitValueKnowsExactlyTheDigitsOfEitherCase)
{
    const std::string digits = "0123456789abcdef";
    for (int code = 0; code < 256; ++code) {
        const char c = static_cast<char>(code);
        const std::size_t lower = digits.find(static_cast<char>(std::tolower(code)));
        const std::optional<unsigned> value = HexDigitValue(c);
        if (std::isxdigit(code) != 0)
            EXPECT_EQ(value, lower) << code;
        else
            EXPECT_FALSE(value.has_value()) << code;
    }
}

}  // namespace

}  // namespace orvo
