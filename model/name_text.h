// Program names and other dump text: the unit's 8-bit characters read as Windows-1252, and letter case by
// block state.
#pragma once

#include "program_layout.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orvo {

// Every byte has a character; the five bytes Windows-1252 leaves undefined stand for U+0081, U+008D,
// U+008F, U+0090 and U+009D, so that every byte converts to text and back to itself.
char32_t Windows1252ToUnicode(Byte byte);
// The byte of a character, or nothing where Windows-1252 has none.
std::optional<Byte> UnicodeToWindows1252(char32_t character);

// The characters of 8-bit text, every byte one character.
std::u32string DecodeText(std::string_view bytes);
// The characters of a name up to its first zero byte.
std::u32string DecodeName(std::span<const Byte> nameBytes);
// The raw bytes of a name up to its first zero byte.
std::string NameBytes(std::span<const Byte> nameBytes);
// UTF-8 text of characters up to U+10FFFF (no surrogates), each in its shortest form.
std::string ToUtf8(std::u32string_view text);
// One character of UTF-8 text and how many bytes it takes.
struct Utf8Character {
    char32_t value;
    std::size_t length;
};
// The character that begins at text[at] (at within text); nothing where no well-formed one begins.
std::optional<Utf8Character> Utf8CharacterAt(std::string_view text, std::size_t at);
// The characters of UTF-8 text; nothing when it is not well-formed (an overlong form, a surrogate,
// a value above U+10FFFF or a cut sequence).
std::optional<std::u32string> FromUtf8(std::string_view text);
// Stores the first 7 characters of text, padded with blanks; a character without a byte becomes '?'.
void EncodeName(std::u32string_view text, std::span<Byte, kNameSize> out);

// Capitals while a block is on, small letters while it is off; only A-Z and a-z change.
std::string CasedByState(std::string_view text, bool on);

}  // namespace orvo
