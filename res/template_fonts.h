// The fonts the dialog templates are laid out in.
#pragma once

#include <string_view>

namespace orvo {

inline constexpr std::string_view kDialogFontName = "MS Sans Serif";
inline constexpr int kDialogFontPoints = 8;
// The hex dump lists its bytes in columns, so it needs a fixed-pitch font.
inline constexpr std::string_view kHexDumpFontName = "Courier New";
inline constexpr int kHexDumpFontPoints = 10;

}  // namespace orvo
