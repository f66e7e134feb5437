// Tests of the default parameter bytes: which types have them, that each type finds its own row, and that the
// editor can show and store them unchanged.
#include "effect_defaults.h"
#include "value_codec.h"

#include <gtest/gtest.h>

#include <optional>

namespace orvo {

namespace {

TEST(DefaultParameters, EmptyTypeAndUnknownIdsHaveNone)
{
    for (const int id : {0, -1, 21, 255})
        EXPECT_FALSE(DefaultParameters(id).has_value()) << id;
}

struct RowCase {
    int typeId;
    ParameterBytes bytes;
};

class DefaultRowTest : public testing::TestWithParam<RowCase> {};

// The first, a middle and the last row: a type id that found its neighbour's row would show here.
TEST_P(DefaultRowTest, TypeIdFindsItsOwnRow)
{
    EXPECT_EQ(DefaultParameters(GetParam().typeId), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Rows, DefaultRowTest,
                         testing::Values(RowCase{1, {6, 14, 0, 8, 15, 18}},       // "ROOM  1"
                                         RowCase{15, {14, 12, 42, 12, 105, 12}},  // " EQ    "
                                         RowCase{20, {8, 10, 12, 16, 0, 19}}));   // "E.REF 1"

class EveryEffectTypeTest : public testing::TestWithParam<int> {};

// The editor shows a block's bytes and stores what it shows; defaults that did not come back from their
// own texts would change as soon as a chain change is confirmed.
TEST_P(EveryEffectTypeTest, DefaultsComeBackFromTheirShownTexts)
{
    const std::optional<ParameterBytes> defaults = DefaultParameters(GetParam());
    ASSERT_TRUE(defaults.has_value());
    for (std::size_t parameter = 0; parameter < kParameterCount; ++parameter) {
        const Byte byte = (*defaults)[parameter];
        const std::string shown = DisplayText(GetParam(), parameter, byte);
        EXPECT_EQ(ParseText(GetParam(), parameter, shown), byte)
            << "parameter " << parameter + 1 << " " << shown;
    }
}

INSTANTIATE_TEST_SUITE_P(Types, EveryEffectTypeTest, testing::Range(1, 21));

}  // namespace

}  // namespace orvo
