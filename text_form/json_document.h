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

// One value of the text. Strings, numbers and member names stay in the text, as byte ranges: a number is
// its literal as written (no conversion can overflow), a string its quoted form.
struct JsonNode {
    static constexpr std::uint32_t kNoName = UINT32_MAX;

    JsonKind kind = JsonKind::Null;
    std::uint32_t begin = 0;       // the value's first byte
    std::uint32_t end = 0;         // one past its last byte
    std::uint32_t name = kNoName;  // the opening quote of its member name, in an object
    std::uint32_t nameEnd = 0;     // one past the closing quote
    std::uint32_t count = 0;       // elements of an array, members of an object
    std::uint32_t after = 0;       // the index of the node that follows this value and all inside it
};

// What the parser accepts at most: the nesting of arrays and objects, and the values of the whole text.
struct JsonLimits {
    std::size_t depth;
    std::size_t values;
};

struct [[nodiscard]] JsonDocument {
    std::vector<JsonNode> nodes;  // in text order, each container before what it holds; [0] is the top
    std::optional<std::size_t> errorOffset;
    std::string error;  // what is wrong at errorOffset, when the text is refused
};

// Parses text as JSON (RFC 8259, UTF-8 only, no byte order mark); a refusal names the byte it stops at.
JsonDocument ParseJson(std::string_view text, const JsonLimits& limits);

// The characters of a string value or a member name in UTF-8, escapes undone; `quoted` is its text form,
// quotes included, as the parser took it.
std::string JsonStringText(std::string_view quoted);

}  // namespace orvo
