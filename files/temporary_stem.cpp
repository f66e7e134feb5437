// The target's name as a save's temporary name repeats it.
#include "temporary_stem.h"

namespace orvo {

namespace {

// A byte that continues a UTF-8 character (10xxxxxx).
bool ContinuesACharacter(char byte)
{
    constexpr unsigned kTopTwoBits = 0xC0;
    constexpr unsigned kContinuation = 0x80;
    return (static_cast<unsigned char>(byte) & kTopTwoBits) == kContinuation;
}

}  // namespace

std::string TemporaryStem(std::string_view name)
{
    if (name.size() <= kMaxTemporaryStem) return std::string(name);
    std::size_t end = kMaxTemporaryStem;
    while (end > 0 && ContinuesACharacter(name[end]))
        --end;
    return std::string(name.substr(0, end));
}

}  // namespace orvo
