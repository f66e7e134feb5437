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
// UTF-8 text of characters below U+10000: those of Windows-1252 text, and U+FFFD.
std::string ToUtf8(std::u32string_view text);
// The characters of UTF-8 text; nothing when it is not well-formed (an overlong form, a surrogate,
// a value above U+10FFFF or a cut sequence).
std::optional<std::u32string> FromUtf8(std::string_view text);
// Stores the first 7 characters of text, padded with blanks; a character without a byte becomes '?'.
void EncodeName(std::u32string_view text, std::span<Byte, kNameSize> out);

// Capitals while a block is on, small letters while it is off; only A-Z and a-z change.
std::string CasedByState(std::string_view text, bool on);

}  // namespace orvo
