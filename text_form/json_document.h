// A strict JSON parser of our own: a flat table of values with their byte places, within set limits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvo {

enum class JsonKind : std::uint8_t { Null, False, True, Number, String, Array, Object };

// One value of the text, in 16 bytes: its kind is told by its first byte, and strings, numbers and member
// names stay in the text, as byte ranges. A number is its literal as written (no conversion can
// overflow), a string its quoted form.
struct JsonValue {
    static constexpr std::uint32_t kNoName = UINT32_MAX;

    std::uint32_t begin = 0;       // the value's first byte
    std::uint32_t name = kNoName;  // the opening quote of its member name, in an object
    std::uint32_t size = 0;        // the bytes of a scalar; the elements of an array, members of an object
    std::uint32_t after = 0;       // the index of the value that follows this one and all inside it
};
static_assert(sizeof(JsonValue) == 16);

// What the parser accepts at most: the nesting of arrays and objects, and the values of the whole text.
struct JsonLimits {
    std::size_t depth;
    std::size_t values;
};

struct [[nodiscard]] JsonDocument {
    std::string_view text;          // what was parsed; the values point into it
    std::vector<JsonValue> values;  // in text order, each container before what it holds; [0] is the top
    std::optional<std::size_t> errorOffset;
    std::string error;  // what is wrong at errorOffset, when the text is refused

    JsonKind Kind(std::size_t value) const;
    // The text of a scalar: a number's literal, a string's quoted form.
    std::string_view Literal(std::size_t value) const
    {
        return text.substr(values[value].begin, values[value].size);
    }
    // The quoted member name of a value in an object.
    std::string_view Name(std::size_t value) const;
    // Whether the member name of a value in an object is key written plainly, without escapes; key holds
    // neither a quote nor a backslash. A name spelt with escapes needs JsonStringText.
    bool NameIsPlainly(std::size_t value, std::string_view key) const
    {
        const std::size_t first = values[value].name + 1;
        return text.substr(first, key.size()) == key && text[first + key.size()] == '"';
    }
};

inline JsonKind JsonDocument::Kind(std::size_t value) const
{
    switch (text[values[value].begin]) {
    case '{':
        return JsonKind::Object;
    case '[':
        return JsonKind::Array;
    case '"':
        return JsonKind::String;
    case 't':
        return JsonKind::True;
    case 'f':
        return JsonKind::False;
    case 'n':
        return JsonKind::Null;
    default:
        return JsonKind::Number;
    }
}

// Parses text as JSON (RFC 8259, UTF-8 only, no byte order mark); a refusal names the byte it stops at.
// The table is made once, as large as the text can need within the limits, and never grows.
JsonDocument ParseJson(std::string_view text, const JsonLimits& limits);

// The characters of a string value or a member name in UTF-8, escapes undone; `quoted` is its text form,
// quotes included, as the parser took it.
std::string JsonStringText(std::string_view quoted);

}  // namespace orvo
