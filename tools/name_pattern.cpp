// Program names as a collection search sees them: without the unit's blank padding, matched against a
// shell-style pattern in any letter case.
#include "name_pattern.h"

#include "holding_file.h"
#include "name_text.h"
#include "program_layout.h"
#include "text_extras.h"

#include <optional>

namespace orvo {

namespace {

constexpr char32_t kCaseDistance = 0x20;  // from a capital to its small letter, in ASCII and Latin-1
constexpr char32_t kLatinCapitalFirst = 0xC0;
constexpr char32_t kLatinCapitalLast = 0xDE;
constexpr char32_t kMultiplicationSign = 0xD7;  // among the Latin-1 capitals, but no letter

// The capitals of Windows-1252 outside Latin-1, with their small letters.
struct CasePair {
    char32_t capital;
    char32_t small;
};
constexpr CasePair kExtraCasePairs[] = {
    // clang-format off
    {0x0160, 0x0161},  // S with caron
    {0x0152, 0x0153},  // ligature OE
    {0x017D, 0x017E},  // Z with caron
    {0x0178, 0x00FF},  // Y with diaeresis
    // clang-format on
};

constexpr char32_t kAnyRun = U'*';
constexpr char32_t kAnyOne = U'?';
constexpr char32_t kEscape = U'\\';

std::u32string PatternCharacters(std::string_view pattern)
{
    std::optional<std::u32string> characters = FromUtf8(pattern);
    return characters ? *characters : DecodeText(pattern);
}

}  // namespace

char32_t FoldCase(char32_t c)
{
    if (c >= U'A' && c <= U'Z') return c + kCaseDistance;
    if (c >= kLatinCapitalFirst && c <= kLatinCapitalLast && c != kMultiplicationSign)
        return c + kCaseDistance;
    for (const CasePair& pair : kExtraCasePairs)
        if (c == pair.capital) return pair.small;
    return c;
}

std::string UnpaddedName(std::span<const Byte, kProgramSize> record)
{
    return std::string(TrimTrailingBlanks(NameBytes(NameOfRecord(record))));
}

NamePattern::NamePattern(std::string_view pattern)
{
    const std::u32string characters = PatternCharacters(pattern);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const char32_t c = characters[i];
        if (c == kAnyRun) {
            tokens_.push_back({Token::AnyRun, 0});
        } else if (c == kAnyOne) {
            tokens_.push_back({Token::AnyOne, 0});
        } else {
            const bool escaped = c == kEscape && i + 1 < characters.size();
            tokens_.push_back({Token::Character, FoldCase(escaped ? characters[++i] : c)});
        }
    }
}

// Greedy with one step back to the last "*": enough for a single pattern, and linear in practice.
bool NamePattern::Matches(std::string_view nameBytes) const
{
    const std::u32string name = DecodeText(nameBytes);
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t t = 0, s = 0, starToken = kNone, starName = 0;
    while (s < name.size()) {
        const bool haveToken = t < tokens_.size();
        if (haveToken && tokens_[t].kind == Token::AnyRun) {
            starToken = t++;
            starName = s;
        } else if (haveToken &&
                   (tokens_[t].kind == Token::AnyOne || tokens_[t].character == FoldCase(name[s]))) {
            ++t;
            ++s;
        } else if (starToken != kNone) {
            t = starToken + 1;
            s = ++starName;
        } else {
            return false;
        }
    }
    while (t < tokens_.size() && tokens_[t].kind == Token::AnyRun)
        ++t;
    return t == tokens_.size();
}

}  // namespace orvo
