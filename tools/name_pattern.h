// Program names as a collection search sees them: without the unit's blank padding, matched against a
// shell-style pattern in any letter case.
#pragma once

#include "dump_image.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvo {

// The bytes of a record's name up to its first zero byte, without the blanks that pad it at the end.
std::string UnpaddedName(std::span<const Byte, kProgramSize> record);

// "*" stands for any run of characters, "?" for one, "\" takes the next character as it is; every other
// character stands for itself in either letter case (the letters of Windows-1252 text). The pattern
// matches a whole name.
class NamePattern {
public:
    // A pattern in UTF-8; text that is no UTF-8 is read one byte one character.
    explicit NamePattern(std::string_view pattern);

    // Whether the name bytes (Windows-1252) match.
    bool Matches(std::string_view nameBytes) const;

private:
    struct Token {
        enum Kind { Character, AnyOne, AnyRun } kind;
        char32_t character;  // folded, for Character
    };
    std::vector<Token> tokens_;
};

// The small letter of a capital of Windows-1252 text; any other character as it is.
char32_t FoldCase(char32_t c);

}  // namespace orvo
