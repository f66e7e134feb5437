// The effect parameter editor's blocks: variant steps and their limits, and the on/off state.
#include "edit_params_fixture.h"

#include <QAbstractButton>
#include <gtest/gtest.h>

namespace orvo {

namespace editor_test {
namespace {

struct VariantCase {
    int chain;
    std::size_t block;
    int variant;
    bool off;
    int button;
    int stepped;              // the variant after the press
    const char* opened;       // the block button's caption before the press
    const char* caption;      // and after it
    const char* variantName;  // the variant name after the press
};

class VariantStepTest : public testing::TestWithParam<VariantCase> {};

TEST_P(VariantStepTest, VariantStepsStopAtTheNamedVariants)
{
    const VariantCase& c = GetParam();
    Program p = MakeProgram(c.chain);
    SetState(p, c.block, c.variant, c.off);
    SetParams(p, c.block, {3, 1, 4, 1, 5, 9});
    QString opened;
    QString caption;
    QString variantName;
    const EditorRun run = RunEditor(p, [&](CDialog& d) {
        Click(d, kBlockButtons[c.block]);
        opened = Text(d, kBlockButtons[c.block]);
        Click(d, c.button);
        caption = Text(d, kBlockButtons[c.block]);
        variantName = Text(d, kVariantText);
    });
    EXPECT_EQ(opened, QString(c.opened));
    EXPECT_EQ(caption, QString(c.caption));
    EXPECT_EQ(variantName, QString(c.variantName));
    EXPECT_EQ(VariantOf(run.program, c.block), c.stepped);
    EXPECT_EQ(IsOff(run.program, c.block), c.off);
}

// clang-format off
const VariantCase kVariantCases[] = {
  // chain block variant off    button        stepped opened  caption  variant name
  {1,     5,    0,      false, kVariantUp,   1,      "RM 1", "RM 2",  "ROOM  2"},
  {1,     5,    2,      false, kVariantUp,   3,      "HL 1", "HL 2",  "HALL  2"},
  {1,     5,    5,      false, kVariantUp,   5,      "PL 2", "PL 2",  "PLATE 2"},  // the last named variant
  {1,     5,    0,      false, kVariantDown, 0,      "RM 1", "RM 1",  "ROOM  1"},
  {1,     5,    3,      true,  kVariantDown, 2,      "hl 2", "hl 1",  "hall  1"},  // an off block stays in small letters
  {1,     0,    0,      false, kVariantUp,   0,      "COMP", "COMP",  "COMP   "},  // a single variant
  {1,     1,    3,      true,  kVariantUp,   3,      "ovd2", "ovd2",  "ovd   2"},
  {1,     5,    7,      false, kVariantUp,   7,      "",     "",      ""},         // variant 7 has no name
  {1,     5,    7,      false, kVariantDown, 6,      "",     "",      ""},
  {1,     5,    6,      false, kVariantUp,   6,      "",     "",      ""},
  {6,     5,    0,      false, kVariantUp,   1,      "----", "NONE",  "NONE   "},  // the empty type's variants
  {6,     5,    5,      false, kVariantUp,   5,      "NONE", "NONE",  "NONE   "},
  {6,     5,    1,      true,  kVariantDown, 0,      "none", "----",  "-------"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, VariantStepTest, testing::ValuesIn(kVariantCases));

// The parameter bytes stay when only the variant changes.
TEST(VariantBytesTest, VariantStepKeepsTheParameterBytes)
{
    Program p = MakeProgram(1);
    SetParams(p, 5, kChain1Defaults[5]);
    const EditorRun run = RunEditor(p, [&](CDialog& d) {
        Click(d, kBlockButtons[5]);
        Click(d, kVariantUp);
        Click(d, kVariantUp);
    });
    Program expected = p;
    SetState(expected, 5, 2, false);
    EXPECT_EQ(run.program, expected);
}

struct OnOffCase {
    int chain;
    std::size_t block;
    int variant;
    bool off;
    const char* caption;      // shown while the block is on
    const char* variantName;  // shown while the block is on
};

class OnOffTest : public testing::TestWithParam<OnOffCase> {};

QString Cased(const char* text, bool on)
{
    return on ? QString(text).toUpper() : QString(text).toLower();
}

// Clicked through the real radio button, whose own toggling must not decide what it shows.
TEST_P(OnOffTest, TogglingFlipsCaseAndFlagAndTwiceRestoresThem)
{
    const OnOffCase& c = GetParam();
    Program p = MakeProgram(c.chain);
    SetState(p, c.block, c.variant, c.off);
    struct Seen {
        bool checked;
        QString caption;
        QString variantName;
    };
    std::array<Seen, 3> seen{};
    const EditorRun run = RunEditor(p, [&](CDialog& d) {
        Click(d, kBlockButtons[c.block]);
        auto* radio = qobject_cast<QAbstractButton*>(d.GetDlgItem(kOnOff));
        for (std::size_t toggles = 0; toggles < 3; ++toggles) {
            if (toggles > 0) radio->click();
            seen[toggles] = {radio->isChecked(), Text(d, kBlockButtons[c.block]), Text(d, kVariantText)};
        }
    });
    for (std::size_t toggles = 0; toggles < 3; ++toggles) {
        SCOPED_TRACE(toggles);
        const bool on = (toggles % 2 == 0) != c.off;
        EXPECT_EQ(seen[toggles].checked, on);
        EXPECT_EQ(seen[toggles].caption, Cased(c.caption, on));
        EXPECT_EQ(seen[toggles].variantName, Cased(c.variantName, on));
    }
    EXPECT_EQ(run.program, p);
}

// clang-format off
const OnOffCase kOnOffCases[] = {
  // chain block variant off    caption  variant name
  {1,     5,    1,      false, "RM 2",  "ROOM  2"},
  {1,     4,    2,      true,  "FLN1",  "FLAN  1"},   // block E shares its state byte with block D
  {1,     0,    0,      false, "COMP",  "COMP   "},   // block A shares its state byte with block B
  {1,     1,    3,      false, "OVD2",  "OVD   2"},
  {6,     5,    0,      true,  "----",  "-------"},   // no letters to change
  {1,     2,    7,      false, "",      ""},          // variant 7: nothing shown, the flag still flips
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, OnOffTest, testing::ValuesIn(kOnOffCases));

// One toggle stores the opposite off flag and leaves every other bit of the shared state byte.
class OnOffStoreTest : public testing::TestWithParam<std::size_t> {};

TEST_P(OnOffStoreTest, OneToggleStoresTheOppositeFlag)
{
    const std::size_t block = GetParam();
    Program p = MakeProgram(1);
    for (std::size_t other = 0; other < 6; ++other)
        SetState(p, other, static_cast<int>(other % 4), other % 2 == 0);
    const EditorRun run = RunEditor(p, [&](CDialog& d) {
        Click(d, kBlockButtons[block]);
        Click(d, kOnOff);
    });
    Program expected = p;
    SetState(expected, block, static_cast<int>(block % 4), block % 2 != 0);
    EXPECT_EQ(run.program, expected);
}

INSTANTIATE_TEST_SUITE_P(Blocks, OnOffStoreTest, testing::Range(std::size_t{0}, std::size_t{6}));

}  // namespace
}  // namespace editor_test

}  // namespace orvo
