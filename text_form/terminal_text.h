// Text shown on a terminal: dump text as UTF-8, and text from outside the tool, with control characters
// made harmless.
#pragma once

#include <string>
#include <string_view>

namespace orvo {

// C0 controls, DEL and C1 controls: the characters that could move a terminal's cursor or send it a command.
bool IsControlCharacter(char32_t c);

// One byte one character: each byte's Windows-1252 character in UTF-8; control characters (C0, DEL
// and C1) become U+FFFD, so that a name can neither move the cursor nor send a terminal command.
std::string ShownText(std::string_view bytes);

// Text from outside the tool (a file name, an operand, a parser's words) with the same rule: UTF-8 text
// keeps its characters but for control characters, which become U+FFFD; text that is no UTF-8 is shown
// as dump text is.
std::string TerminalSafe(std::string_view text);

}  // namespace orvo
