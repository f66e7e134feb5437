// Text shown on a terminal: dump text as UTF-8, and text from outside the tool, with control characters
// made harmless and what could pass for other text shown as an escape.
#pragma once

#include <string>
#include <string_view>

namespace orvo {

// C0 controls, DEL and C1 controls: the characters that could move a terminal's cursor or send it a command.
bool IsControlCharacter(char32_t c);

// The invisible characters that change how the text around them is laid out: the bidirectional marks,
// embeddings, overrides and isolates, the zero-width characters and the soft hyphen, among others.
bool IsFormatControl(char32_t c);

// One byte one character: each byte's Windows-1252 character in UTF-8; control characters (C0, DEL
// and C1) become U+FFFD, so that a name can neither move the cursor nor send a terminal command, and
// a format control is shown as its escape ("\u00AD").
std::string ShownText(std::string_view bytes);

// Text from outside the tool (a file name, an operand, a parser's words) with the same rule for the
// characters of its UTF-8; a byte that begins no UTF-8 character is shown as its escape ("\xFF"), so that
// a damaged name cannot pass for a real one.
std::string TerminalSafe(std::string_view text);

}  // namespace orvo
