// Watches every allocation of the test program it is linked into: the largest request since the last
// reset is kept, and a request beyond a limit fails at once, so that code that allocates without bound
// fails its test fast instead of exhausting the machine.
#pragma once

#include <cstddef>

namespace orvo {

inline constexpr std::size_t kRefusedAllocation = std::size_t{64} << 20;

void ResetLargestAllocation();
std::size_t LargestAllocation();

}  // namespace orvo
