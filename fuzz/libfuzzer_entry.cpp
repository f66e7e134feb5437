// The libFuzzer entry point of a fuzz target: each input goes to the target's FuzzOneInput.
#include "fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return orvo::FuzzOneInput(std::span<const std::uint8_t>(data, size));
}
