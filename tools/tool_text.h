// Dump text shown on a terminal: Windows-1252 bytes as UTF-8, with control characters made harmless.
#pragma once

#include <string>
#include <string_view>

namespace orvo {

// One byte one character: each byte's Windows-1252 character in UTF-8; control characters (C0, DEL
// and C1) become U+FFFD, so that a name can neither move the cursor nor send a terminal command.
std::string ShownText(std::string_view bytes);

}  // namespace orvo
