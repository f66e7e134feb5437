// Text shown on a terminal: dump text as UTF-8, and text from outside the tool, with control characters
// made harmless.
#include "terminal_text.h"

#include "name_text.h"

#include <optional>

namespace orvo {

namespace {

constexpr char32_t kFirstPrintable = 0x20;
constexpr char32_t kDelete = 0x7F;
constexpr char32_t kFirstC1 = 0x80;
constexpr char32_t kLastC1 = 0x9F;
constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

bool IsControlCharacter(char32_t c)
{
    return c < kFirstPrintable || c == kDelete || (c >= kFirstC1 && c <= kLastC1);
}

std::string ShownText(std::string_view bytes)
{
    std::u32string text;
    text.reserve(bytes.size());
    for (const char b : bytes) {
        const char32_t c = Windows1252ToUnicode(static_cast<Byte>(b));
        text.push_back(IsControlCharacter(c) ? kReplacement : c);
    }
    return ToUtf8(text);
}

std::string TerminalSafe(std::string_view text)
{
    std::optional<std::u32string> characters = FromUtf8(text);
    if (!characters) return ShownText(text);
    for (char32_t& c : *characters)
        if (IsControlCharacter(c)) c = kReplacement;
    return ToUtf8(*characters);
}

}  // namespace orvo
