// Places in a JSON text: the line and column of an offset, and where the value a pointer names begins.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace orvo {

using JsonPointer = nlohmann::ordered_json::json_pointer;

// "line L, column C" of the byte at offset (both counted from 1; the column counts bytes).
std::string LineAndColumn(std::string_view text, std::size_t offset);

// The offset of the first byte of the value at pointer in a well-formed JSON text; nothing when the
// text holds no such value.
std::optional<std::size_t> OffsetOfValue(std::string_view text, const JsonPointer& pointer);

}  // namespace orvo
