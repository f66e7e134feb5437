// Random letters for names that no other file bears.
#pragma once

#include <cstddef>
#include <string>

namespace orvo {

// kRandomLetters letters and digits, different at each call.
inline constexpr std::size_t kRandomLetters = 6;
std::string RandomLetters();

}  // namespace orvo
