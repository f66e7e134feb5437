// The property check and the input reader that every fuzz target shares.
#include "fuzz_target.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace orvo {

void Require(bool holds, const char* property)
{
    if (holds) return;
    // stderr is not fully buffered, so the message gets out although abort need not flush streams.
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}

std::uint8_t InputReader::TakeByte()
{
    if (m_rest.empty()) return 0;
    const std::uint8_t byte = m_rest.front();
    m_rest = m_rest.subspan(1);
    return byte;
}

int InputReader::TakeInRange(int first, int last)
{
    // With first 3 and last 7, byte 12 gives 3 + 12 % 5 = 5; spent input gives first.
    return first + TakeByte() % (last - first + 1);
}

std::string InputReader::TakeText()
{
    const auto end = std::find(m_rest.begin(), m_rest.end(), 0);
    std::string text(m_rest.begin(), end);
    // The extra one drops the zero byte; when 3 bytes remain without a zero, min(4, 3) keeps
    // subspan in bounds.
    m_rest = m_rest.subspan(std::min(text.size() + 1, m_rest.size()));
    return text;
}

}  // namespace orvo
