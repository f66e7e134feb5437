// Places in a JSON text: the line and column of a byte, as messages name them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orvo {

// "line L, column C" of the byte at offset (both counted from 1; the column counts bytes).
std::string LineAndColumn(std::string_view text, std::size_t offset);

}  // namespace orvo
