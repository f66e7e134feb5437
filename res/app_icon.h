// The application icon (resource 2) as an XPM image: a rack unit whose display reads "A3".
#pragma once

namespace orvo {

inline constexpr int kAppIconSize = 32;  // width and height in pixels
inline constexpr int kAppIconColourCount = 11;
// One header line, one line per colour, one line per pixel row.
inline constexpr int kAppIconXpmLineCount = 1 + kAppIconColourCount + kAppIconSize;
static_assert(kAppIconXpmLineCount == 44);

extern const char* const kAppIconXpm[kAppIconXpmLineCount];

}  // namespace orvo
