// The part of a target's name that the name of a save's new file beside it repeats.
#pragma once

#include <string>
#include <string_view>

namespace orvo {

// The most bytes of the target's name a temporary name repeats: with the marks around them, the name stays
// below the 255 bytes (or UTF-16 units on Windows) a file name may have.
inline constexpr std::size_t kMaxTemporaryStem = 200;

// The target's name, cut to kMaxTemporaryStem bytes where it is longer, never inside a UTF-8 character:
// Windows takes no name that is not whole UTF-8 text.
[[nodiscard]] std::string TemporaryStem(std::string_view name);

}  // namespace orvo
