// Tests of the names a collection search matches: the unit's padding dropped, shell-style patterns in
// any letter case.
#include "name_pattern.h"
#include "program_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace orvo {

namespace {

struct MatchCase {
    const char* pattern;
    std::string name;  // Windows-1252 bytes
    bool matches;
};

// clang-format off
const MatchCase kMatchCases[] = {
    {"lead*",    "Lead 1",            true},
    {"LEAD?1",   "Lead 1",            true},
    {"lead",     "Lead 1",            false},  // the pattern covers the whole name
    {"*1",       "Lead 1",            true},
    {"*",        "",                  true},
    {"?",        "",                  false},
    {"??",       "A",                 false},
    {"a*b*c",    "axxbyyc",           true},
    {"a*b*c",    "axxbyy",            false},
    {"*b*",      "abcbd",             true},   // a star takes a step back when the rest does not fit
    {"*ab",      "aab",               true},
    {"\\*x",     "*X",                true},   // an escaped star is a star
    {"\\*x",     "aX",                false},
    {"cr\xc3\xa8me*", "CR\xc8ME 1",   true},   // UTF-8 pattern, Windows-1252 name: è and È
    {"\xe8*",    "\xc8t\xe9",         true},   // a pattern that is no UTF-8 is read byte by byte
    {"\xc5\x93*", "\x8c" "uvre",      true},   // œ matches Œ, outside Latin-1
    {"\xc3\x97",  "\xf7",             false},  // × and ÷ are no pair of letters
    // Past the last token the matcher reads no further token (the sanitizer run watches these rows).
    {"ab",       "abc",               false},  // the name goes on after the last token
    {"?",        "ab",                false},
    {"*a",       "ab",                false},  // the last token matched, then the name went on
    {"*a",       "aba",               true},
    {"a\\",      "a\\",               true},   // a trailing escape stands for itself
    {"a\\",      "a",                 false},
    {"\\",       "",                  false},
};
// clang-format on

class NamePatternMatch : public testing::TestWithParam<MatchCase> {};

TEST_P(NamePatternMatch, MatchesWholeNamesInAnyCase)
{
    const MatchCase& row = GetParam();
    EXPECT_EQ(NamePattern(row.pattern).Matches(row.name), row.matches) << row.pattern << " / " << row.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, NamePatternMatch, testing::ValuesIn(kMatchCases));

// Folding is its own rule: every capital of Windows-1252 folds onto a small letter, which folds onto itself.
TEST(NamePatternFold, FoldsEachCapitalOntoItsSmallLetter)
{
    for (char32_t c = U'A'; c <= U'Z'; ++c)
        EXPECT_EQ(FoldCase(c), c + 0x20);
    for (char32_t c = 0xC0; c <= 0xDE; ++c)
        EXPECT_EQ(FoldCase(c), c == 0xD7 ? c : c + 0x20);
    for (char32_t c = 0; c < 0x100; ++c)
        EXPECT_EQ(FoldCase(FoldCase(c)), FoldCase(c));
}

struct UnpaddedNameCase {
    std::string stored;  // the seven name bytes
    std::string shown;
};

const UnpaddedNameCase kNameCases[] = {
    {"Lead   ", "Lead"},
    {"  X    ", "  X"},  // only the padding at the end goes
    {std::string("AB\0CD  ", 7), "AB"},
    {"       ", ""},
    {"Cr\xe8me 1", "Cr\xe8me 1"},
};

class UnpaddedNames : public testing::TestWithParam<UnpaddedNameCase> {};

TEST_P(UnpaddedNames, DropTheBlanksAtTheEnd)
{
    std::array<Byte, kProgramSize> record{};
    std::copy(GetParam().stored.begin(), GetParam().stored.begin() + kNameSize, record.begin() + kNameOffset);
    EXPECT_EQ(UnpaddedName(record), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnpaddedNames, testing::ValuesIn(kNameCases));

}  // namespace

}  // namespace orvo
