// The target's name as a temporary name repeats it: whole characters, at most kMaxTemporaryStem bytes.
#include "temporary_stem.h"

#include <gtest/gtest.h>

#include <string>

namespace orvo {

namespace {

std::string Repeated(std::string_view piece, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

struct StemCase {
    std::string name;
    std::string stem;
};

TEST(TemporaryStem, KeepsWholeCharactersUpToTheLimit)
{
    const std::string cjk = "\xE6\xBC\xA2";        // three bytes
    const std::string emoji = "\xF0\x9F\x8E\xB9";  // four bytes
    const StemCase cases[] = {
        {"dump.syx", "dump.syx"},
        {Repeated("a", kMaxTemporaryStem), Repeated("a", kMaxTemporaryStem)},
        {Repeated("a", kMaxTemporaryStem + 1), Repeated("a", kMaxTemporaryStem)},
        // 66 characters are 198 bytes; the 67th would end past the limit and is left out whole.
        {Repeated(cjk, 67) + ".syx", Repeated(cjk, 66)},
        {Repeated(emoji, 50) + ".syx", Repeated(emoji, 50)},
        {"a" + Repeated(emoji, 50), "a" + Repeated(emoji, 49)},
    };
    for (const StemCase& c : cases)
        EXPECT_EQ(TemporaryStem(c.name), c.stem) << c.name.size() << " bytes";
}

}  // namespace

}  // namespace orvo
