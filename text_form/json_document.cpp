// A strict JSON parser of our own: a flat table of values with their byte places, within set limits.
#include "json_document.h"

#include "name_text.h"
#include "text_extras.h"

#include <algorithm>
#include <cstdio>

namespace orvo {

namespace {

// Walks the JSON text once and records each value in the order it begins, so a container stands
// directly before its first element and the after index leads past all it holds. One position,
// at_, is shared by the reading steps: each moves it past what it took, or records an error there
// and returns false, which passes up to Run. Strings and numbers are only checked and stay in the
// text. JsonStringText and Name decode them later without checks of their own, so they depend on
// text the parser has accepted.
constexpr int kHexBase = 16;
constexpr unsigned kFirstPrintable = 0x20;
constexpr unsigned kLastAscii = 0x7E;
constexpr unsigned kFirstNonAscii = 0x80;
constexpr char32_t kFirstHighSurrogate = 0xD800;
constexpr char32_t kFirstLowSurrogate = 0xDC00;
constexpr char32_t kLastLowSurrogate = 0xDFFF;
constexpr char32_t kSurrogateBase = 0x10000;
constexpr int kSurrogateBits = 10;
constexpr std::size_t kEscapeDigits = 4;
constexpr std::size_t kByteTextSize = 24;

// The four hex digits of a \u escape at text[at].
std::optional<char32_t> EscapeUnit(std::string_view text, std::size_t at)
{
    // at must not lie past the end of text, or the unsigned subtraction wraps round and the loop
    // reads outside it.
    if (text.size() - at < kEscapeDigits) return std::nullopt;
    char32_t unit = 0;
    for (std::size_t k = 0; k < kEscapeDigits; ++k) {
        const std::optional<unsigned> digit = HexDigitValue(text[at + k]);
        if (!digit) return std::nullopt;
        unit = unit * kHexBase + *digit;
    }
    return unit;
}

bool IsHighSurrogate(char32_t unit)
{
    return unit >= kFirstHighSurrogate && unit < kFirstLowSurrogate;
}

bool IsLowSurrogate(char32_t unit)
{
    return unit >= kFirstLowSurrogate && unit <= kLastLowSurrogate;
}

// A \u escape at text[at] (just past the u): the character and how many bytes it took, a surrogate pair
// taken whole; nothing for a lone surrogate or a bad digit.
std::optional<Utf8Character> UnicodeEscape(std::string_view text, std::size_t at)
{
    const std::optional<char32_t> unit = EscapeUnit(text, at);
    if (!unit || IsLowSurrogate(*unit)) return std::nullopt;
    if (!IsHighSurrogate(*unit)) return Utf8Character{*unit, kEscapeDigits};
    const std::size_t low = at + kEscapeDigits;
    // The first four digits were there, so low is at most the text's size and substr cannot throw.
    if (text.substr(low, 2) != "\\u") return std::nullopt;
    const std::optional<char32_t> second = EscapeUnit(text, low + 2);
    if (!second || !IsLowSurrogate(*second)) return std::nullopt;
    const char32_t c =
        kSurrogateBase + ((*unit - kFirstHighSurrogate) << kSurrogateBits) + (*second - kFirstLowSurrogate);
    return Utf8Character{c, 2 * kEscapeDigits + 2};
}

// The u is not among these, since it needs digits behind it; callers test for it themselves.
std::optional<char> SimpleEscape(char c)
{
    switch (c) {
    case '"':
    case '\\':
    case '/':
        return c;
    case 'b':
        return '\b';
    case 'f':
        return '\f';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    default:
        return std::nullopt;
    }
}

// How a byte is named in a message: the character itself where it is plain ASCII.
std::string ByteShown(char c)
{
    const auto value = static_cast<unsigned char>(c);
    char text[kByteTextSize];
    if (value >= kFirstPrintable && value <= kLastAscii)
        std::snprintf(text, sizeof text, "'%c'", c);
    else
        std::snprintf(text, sizeof text, "byte %02X", value);
    return text;
}

// The most values a text of this size can hold: each takes a byte at least, and each but the last one
// byte more, a comma or the closing bracket of its container.
std::size_t ValueBound(std::string_view text)
{
    // "[1,2]" has 5 bytes and gives 3: the list and its two numbers. It serves to reserve room and
    // is no cap, as broken text like "[[[[" can open more values before it fails.
    return text.size() / 2 + 1;
}

// One past the closing quote of a string that the parser took, whose opening quote is at text[open].
std::size_t QuotedEnd(std::string_view text, std::size_t open)
{
    std::size_t at = open + 1;
    while (text[at] != '"')
        at += text[at] == '\\' ? 2U : 1U;
    return at + 1;
}

class Parser {
public:
    Parser(std::string_view text, const JsonLimits& limits) : text_(text), limits_(limits)
    {
        // Reserved, not yet used: the pages of the table that no value reaches are never touched.
        document_.text = text;
        document_.values.reserve(std::min(ValueBound(text), limits.values));
    }

    JsonDocument Run()
    {
        SkipBlanks();
        if (Value(JsonValue::kNoName, 0)) {
            SkipBlanks();
            if (at_ < text_.size()) Fail("text after the end of the JSON value");
        }
        // After a failure the containers still open have an after of 0, so a walk over the table
        // would go astray; it is emptied instead.
        if (document_.errorOffset) document_.values.clear();
        // A member is not moved by a plain return, hence the move; it leaves the parser spent, so
        // Run is for one call.
        return std::move(document_);
    }

private:
    bool Fail(const std::string& what)
    {
        // The error is put at at_, so at_ must stand on the offending byte. A second call would
        // overwrite the first, which is why callers return at once.
        document_.errorOffset = at_;
        document_.error = what;
        return false;
    }

    bool FailHere(std::string_view expected)
    {
        if (at_ == text_.size())
            return Fail("the text ends where " + std::string(expected) + " should follow");
        return Fail("unexpected " + ByteShown(text_[at_]) + " where " + std::string(expected) + " should be");
    }

    void SkipBlanks()
    {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }

    bool Peek(char c) const { return at_ < text_.size() && text_[at_] == c; }

    // Adds the value that begins here; nothing when the text has room for no more.
    std::optional<std::size_t> NewValue(std::uint32_t name)
    {
        std::vector<JsonValue>& values = document_.values;
        // Tested before adding, so a table of exactly the limit is still accepted.
        if (values.size() == limits_.values) {
            Fail("more than " + std::to_string(limits_.values) + " values");
            return std::nullopt;
        }
        values.push_back(JsonValue{static_cast<std::uint32_t>(at_), name, 0, 0});
        // An index and not a pointer, because values added inside a container may make the vector
        // move.
        return values.size() - 1;
    }

    // Ends the value at index here, with the size it has.
    void Close(std::size_t index, std::size_t size)
    {
        // Called once all inner values are in the table. In [1,[2,3],4] the inner list has index
        // 2, size 2 and after 5, the index of the 4. For a scalar the size is its length in bytes,
        // and after is the next index.
        JsonValue& value = document_.values[index];
        value.size = static_cast<std::uint32_t>(size);
        value.after = static_cast<std::uint32_t>(document_.values.size());
    }

    bool Value(std::uint32_t name, std::size_t depth)
    {
        if (at_ == text_.size()) return FailHere("a value");
        switch (text_[at_]) {
        case '{':
            return Container(JsonKind::Object, name, depth);
        case '[':
            return Container(JsonKind::Array, name, depth);
        case '"':
            return Scalar(name, [this] { return String(); });
        case 't':
            return Scalar(name, [this] { return Literal("true"); });
        case 'f':
            return Scalar(name, [this] { return Literal("false"); });
        case 'n':
            return Scalar(name, [this] { return Literal("null"); });
        default:
            if (text_[at_] == '-' || (text_[at_] >= '0' && text_[at_] <= '9'))
                return Scalar(name, [this] { return Number(); });
            return FailHere("a value");
        }
    }

    template <typename Read> bool Scalar(std::uint32_t name, Read read)
    {
        // The value is entered before it is read, and its size covers the whole literal, quotes
        // included, as JsonStringText expects.
        const std::size_t begin = at_;
        const std::optional<std::size_t> index = NewValue(name);
        if (!index || !read()) return false;
        Close(*index, at_ - begin);
        return true;
    }

    bool Literal(std::string_view word)
    {
        // Only the word itself is compared: "truex" passes here, and the x is refused by the
        // caller, which wants a comma, a bracket or the end.
        if (text_.substr(at_, word.size()) != word) return Fail("no JSON literal (true, false or null)");
        at_ += word.size();
        return true;
    }

    bool Digits()
    {
        const std::size_t first = at_;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9')
            ++at_;
        return at_ > first || FailHere("a digit");
    }

    // -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?; the literal is kept, never converted here.
    bool Number()
    {
        if (Peek('-')) ++at_;
        // A leading zero is taken alone, so in "01" the number ends after the 0 and the 1 is
        // refused as stray text.
        if (Peek('0')) {
            ++at_;
        } else if (!Digits()) {
            return false;
        }
        if (Peek('.') && (++at_, !Digits())) return false;
        if (Peek('e') || Peek('E')) {
            ++at_;
            if (Peek('+') || Peek('-')) ++at_;
            if (!Digits()) return false;
        }
        return true;
    }

    // A refusal names the backslash.
    bool Escape()
    {
        const std::size_t backslash = at_++;
        if (at_ == text_.size()) return FailHere("an escape");
        if (SimpleEscape(text_[at_])) {
            ++at_;
            return true;
        }
        const std::optional<Utf8Character> escaped =
            text_[at_] == 'u' ? UnicodeEscape(text_, at_ + 1) : std::nullopt;
        if (!escaped) {
            // Fail reports at_, which has moved on to the character behind the backslash, so it is
            // set back first.
            at_ = backslash;
            return Fail(text_[backslash + 1] == 'u'
                            ? "a \\u escape needs four hex digits, and a surrogate its pair"
                            : "no JSON escape");
        }
        at_ += 1 + escaped->length;
        return true;
    }

    static bool IsPlain(unsigned char c)
    {
        return c >= kFirstPrintable && c < kFirstNonAscii && c != '"' && c != '\\';
    }

    bool String()
    {
        // Callers have seen the quote already. No value is added here, because member names are
        // read this way too and are not values.
        ++at_;  // the opening quote
        while (at_ < text_.size()) {
            const auto c = static_cast<unsigned char>(text_[at_]);
            if (IsPlain(c)) {
                ++at_;
            } else if (c == '"') {
                ++at_;
                return true;
            } else if (c == '\\') {
                if (!Escape()) return false;
            } else if (c < kFirstPrintable) {
                return Fail("a control character inside a string; write it as an escape");
            } else {
                // A character beyond ASCII is checked and passed whole.
                const std::optional<Utf8Character> character = Utf8CharacterAt(text_, at_);
                if (!character) return Fail("no UTF-8 text");
                at_ += character->length;
            }
        }
        return Fail("the text ends inside a string");
    }

    bool Container(JsonKind kind, std::uint32_t name, std::size_t depth)
    {
        // depth counts the containers around this one, so a limit of 1 takes [1] and refuses
        // [[1]]. Scalars are not tested, and the limit also bounds the recursion.
        if (depth == limits_.depth)
            return Fail("nested deeper than " + std::to_string(limits_.depth) + " levels");
        const std::optional<std::size_t> index = NewValue(name);
        if (!index) return false;
        const bool object = kind == JsonKind::Object;
        const char close = object ? '}' : ']';
        ++at_;
        SkipBlanks();
        std::size_t count = 0;
        // The empty container is settled before the loop, where every comma must be followed by
        // another item; so "[1,]" is refused.
        if (Peek(close)) {
            ++at_;
        } else {
            for (;;) {
                if (!(object ? Member(depth) : Value(JsonValue::kNoName, depth + 1))) return false;
                ++count;
                SkipBlanks();
                if (Peek(close)) {
                    ++at_;
                    break;
                }
                if (!Peek(',')) return FailHere(object ? "',' or '}'" : "',' or ']'");
                ++at_;
                SkipBlanks();
            }
        }
        Close(*index, count);
        return true;
    }

    bool Member(std::size_t depth)
    {
        if (!Peek('"')) return FailHere("a member name in quotes");
        // Kept before String moves at_, as the place of the name's opening quote. Names are not
        // compared, so a repeated one gives two entries, and the reader of the table must notice.
        const auto name = static_cast<std::uint32_t>(at_);
        if (!String()) return false;
        SkipBlanks();
        if (!Peek(':')) return FailHere("':'");
        ++at_;
        SkipBlanks();
        return Value(name, depth + 1);
    }

    std::string_view text_;
    // Held by reference, so the limits must outlive the parser.
    const JsonLimits& limits_;
    std::size_t at_ = 0;
    JsonDocument document_;
};

}  // namespace

JsonDocument ParseJson(std::string_view text, const JsonLimits& limits)
{
    // Offsets are kept in 32 bits.
    if (text.size() >= UINT32_MAX) return {text, {}, 0, "the text is too large"};
    return Parser(text, limits).Run();
}

std::string JsonStringText(std::string_view quoted)
{
    // Expects both quotes to be there, as in a string's literal or a result of Name.
    const std::string_view inner = quoted.substr(1, quoted.size() - 2);
    if (inner.find('\\') == std::string_view::npos) return std::string(inner);
    std::string text;
    for (std::size_t at = 0; at < inner.size();) {
        if (inner[at] != '\\') {
            text.push_back(inner[at++]);
        } else if (inner[at + 1] != 'u') {
            text.push_back(*SimpleEscape(inner[at + 1]));
            at += 2;
        } else {
            const Utf8Character escaped = *UnicodeEscape(inner, at + 2);
            text += ToUtf8(std::u32string(1, escaped.value));
            at += 2 + escaped.length;
        }
    }
    return text;
}

std::string_view JsonDocument::Name(std::size_t value) const
{
    // Only for a member of an object; the top value and list elements carry kNoName, which is no
    // place in the text. The name's end is not stored, so each call scans for it.
    const std::size_t open = values[value].name;
    return text.substr(open, QuotedEnd(text, open) - open);
}

}  // namespace orvo
