// What every fuzz target provides, and what its property code uses: the one-input function, a property check
// that stops the program, and a reader that takes the parts of an input one after the other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace orvo {

// Runs one input through the code under test and checks its properties. Each target defines it once; the
// libFuzzer entry point and the replay test both call it. Returns 0, as libFuzzer expects.
int FuzzOneInput(std::span<const std::uint8_t> input);

// Stops the program with the broken property named when it does not hold, so that libFuzzer keeps the input
// as a crash and the replay test fails on it.
void Require(bool holds, const char* property);

// Takes an input apart from its front: single bytes, texts ended by a zero byte, and the rest. A part past
// the end is zero or empty, so every input gives a full set of parts.
class InputReader {
public:
    explicit InputReader(std::span<const std::uint8_t> input) : m_rest(input) {}

    std::uint8_t TakeByte();
    // A number from first to last (last - first below 256), from one byte.
    int TakeInRange(int first, int last);
    // The bytes up to the next zero byte, which is taken too, or up to the end.
    std::string TakeText();
    std::span<const std::uint8_t> Rest() const { return m_rest; }
    bool AtEnd() const { return m_rest.empty(); }

private:
    std::span<const std::uint8_t> m_rest;
};

}  // namespace orvo
