// Text shown on a terminal: dump text as UTF-8, and text from outside the tool, with control characters
// made harmless and what could pass for other text shown as an escape.
#include "terminal_text.h"

#include "name_text.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <utility>

namespace orvo {

namespace {

constexpr char32_t kFirstPrintable = 0x20;
constexpr char32_t kDelete = 0x7F;
constexpr char32_t kFirstC1 = 0x80;
constexpr char32_t kLastC1 = 0x9F;
constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLastBasicPlane = 0xFFFF;
constexpr std::size_t kEscapeCapacity = 12;  // "\U0010FFFF" and the terminator

// The format controls (Unicode's general category Cf) that a terminal may honour, first and last.
// clang-format off
constexpr std::array<std::pair<char32_t, char32_t>, 10> kFormatControls = {{
    {0x00AD,  0x00AD},   // soft hyphen
    {0x061C,  0x061C},   // Arabic letter mark
    {0x180E,  0x180E},   // Mongolian vowel separator
    {0x200B,  0x200F},   // zero-width space, joiners, left-to-right and right-to-left marks
    {0x202A,  0x202E},   // bidirectional embeddings and overrides
    {0x2060,  0x2064},   // word joiner, invisible operators
    {0x2066,  0x206F},   // bidirectional isolates, deprecated format characters
    {0xFEFF,  0xFEFF},   // zero-width no-break space (byte order mark)
    {0xFFF9,  0xFFFB},   // interlinear annotation
    {0xE0001, 0xE007F},  // language tags
}};
// clang-format on

template <typename Value> std::string Escape(const char* format, Value value)
{
    char text[kEscapeCapacity];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

void AppendShown(char32_t c, std::string& shown)
{
    if (IsControlCharacter(c)) c = kReplacement;
    if (!IsFormatControl(c)) {
        shown += ToUtf8(std::u32string_view(&c, 1));
        return;
    }
    const auto code = static_cast<unsigned long>(c);
    shown += c > kLastBasicPlane ? Escape("\\U%08lX", code) : Escape("\\u%04lX", code);
}

}  // namespace

bool IsControlCharacter(char32_t c)
{
    return c < kFirstPrintable || c == kDelete || (c >= kFirstC1 && c <= kLastC1);
}

bool IsFormatControl(char32_t c)
{
    return std::any_of(kFormatControls.begin(), kFormatControls.end(),
                       [c](const auto& range) { return c >= range.first && c <= range.second; });
}

std::string ShownText(std::string_view bytes)
{
    std::string shown;
    shown.reserve(bytes.size());
    for (const char b : bytes)
        AppendShown(Windows1252ToUnicode(static_cast<Byte>(b)), shown);
    return shown;
}

std::string TerminalSafe(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::optional<Utf8Character> character = Utf8CharacterAt(text, at);
        if (character) {
            AppendShown(character->value, shown);
            at += character->length;
        } else {
            shown += Escape("\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(text[at])));
            ++at;
        }
    }
    return shown;
}

}  // namespace orvo
