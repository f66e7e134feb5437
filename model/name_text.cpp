// Windows-1252 conversion of name bytes, UTF-8 output and the on/off letter case of block names.
#include "name_text.h"

#include <algorithm>
#include <array>

namespace orvo {

namespace {

constexpr Byte kFirstSpecial = 0x80;  // 0x80 to 0x9F differ from Latin-1
constexpr std::size_t kSpecialCount = 32;
constexpr Byte kBlank = ' ';
constexpr Byte kUnknown = '?';
constexpr char32_t kLastCharacter = 0x10FFFF;
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;

// Characters of bytes 0x80 to 0x9F, eight a row; the undefined bytes keep their own value.
constexpr std::array<char32_t, kSpecialCount> kSpecials = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

bool IsSpecialByte(char32_t value)
{
    return value >= kFirstSpecial && value < kFirstSpecial + kSpecialCount;
}

std::span<const Byte> UpToZero(std::span<const Byte> bytes)
{
    return bytes.first(
        static_cast<std::size_t>(std::find(bytes.begin(), bytes.end(), Byte{0}) - bytes.begin()));
}

// One to four bytes by the character's size; the caller passes characters up to U+10FFFF.
void AppendUtf8(std::string& out, char32_t c)
{
    const auto put = [&out](unsigned value) { out.push_back(static_cast<char>(value)); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | (c >> 6));
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        put(0xE0 | (c >> 12));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | (c >> 18));
        put(0x80 | ((c >> 12) & 0x3F));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    }
}

// The length of a sequence by its lead byte, and the bits the lead byte contributes; 0 for a byte that
// cannot lead.
struct Utf8Lead {
    std::size_t length;
    char32_t bits;
};

Utf8Lead Utf8LeadOf(unsigned char lead)
{
    if (lead < 0x80) return {1, lead};
    if (lead >= 0xC2 && lead < 0xE0) return {2, char32_t{lead} & 0x1F};
    if (lead >= 0xE0 && lead < 0xF0) return {3, char32_t{lead} & 0x0F};
    if (lead >= 0xF0 && lead < 0xF5) return {4, char32_t{lead} & 0x07};
    return {0, 0};
}

// The smallest character of each length, below which a form is overlong.
constexpr std::array<char32_t, 5> kSmallestOfLength = {0, 0, 0x80, 0x800, 0x10000};

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

}  // namespace

char32_t Windows1252ToUnicode(Byte byte)
{
    return IsSpecialByte(byte) ? kSpecials[byte - kFirstSpecial] : char32_t{byte};
}

std::optional<Byte> UnicodeToWindows1252(char32_t character)
{
    const auto special = std::find(kSpecials.begin(), kSpecials.end(), character);
    if (special != kSpecials.end()) return static_cast<Byte>(kFirstSpecial + (special - kSpecials.begin()));
    // Below 0x100 a character is its own byte, except the control characters 0x80 to 0x9F that 1252 replaced.
    if (character > 0xFF || IsSpecialByte(character)) return std::nullopt;
    return static_cast<Byte>(character);
}

std::u32string DecodeText(std::string_view bytes)
{
    std::u32string text;
    for (const char b : bytes)
        text.push_back(Windows1252ToUnicode(static_cast<Byte>(b)));
    return text;
}

std::u32string DecodeName(std::span<const Byte> nameBytes)
{
    return DecodeText(NameBytes(nameBytes));
}

std::string NameBytes(std::span<const Byte> nameBytes)
{
    const auto name = UpToZero(nameBytes);
    return std::string(name.begin(), name.end());
}

std::string ToUtf8(std::u32string_view text)
{
    std::string out;
    for (const char32_t c : text)
        AppendUtf8(out, c);
    return out;
}

std::optional<Utf8Character> Utf8CharacterAt(std::string_view text, std::size_t at)
{
    const Utf8Lead lead = Utf8LeadOf(static_cast<unsigned char>(text[at]));
    if (lead.length == 0 || text.size() - at < lead.length) return std::nullopt;
    char32_t c = lead.bits;
    for (std::size_t k = 1; k < lead.length; ++k) {
        const auto byte = static_cast<unsigned char>(text[at + k]);
        if (!IsContinuation(byte)) return std::nullopt;
        c = (c << 6) | (byte & 0x3F);
    }
    if (c < kSmallestOfLength[lead.length] || c > kLastCharacter ||
        (c >= kFirstSurrogate && c <= kLastSurrogate))
        return std::nullopt;
    return Utf8Character{c, lead.length};
}

std::optional<std::u32string> FromUtf8(std::string_view text)
{
    std::u32string out;
    for (std::size_t at = 0; at < text.size();) {
        const std::optional<Utf8Character> character = Utf8CharacterAt(text, at);
        if (!character) return std::nullopt;
        out.push_back(character->value);
        at += character->length;
    }
    return out;
}

void EncodeName(std::u32string_view text, std::span<Byte, kNameSize> out)
{
    std::fill(out.begin(), out.end(), kBlank);
    const std::size_t count = std::min(text.size(), out.size());
    for (std::size_t i = 0; i < count; ++i)
        out[i] = UnicodeToWindows1252(text[i]).value_or(kUnknown);
}

std::string CasedByState(std::string_view text, bool on)
{
    std::string cased(text);
    for (char& c : cased) {
        if (on && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (!on && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return cased;
}

}  // namespace orvo
