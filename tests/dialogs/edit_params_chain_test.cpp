// The effect parameter editor's chain steps: wrap-around, the reset of every block, and chains it cannot
// edit.
#include "edit_params_fixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace orvo {

namespace editor_test {
namespace {

struct WrapCase {
    int start;
    int button;
    const char* shown;
    int chain;
};

class ChainWrapTest : public testing::TestWithParam<WrapCase> {};

TEST_P(ChainWrapTest, ChainButtonsStepAndWrapBetween1And20)
{
    const WrapCase& c = GetParam();
    QString shown;
    const EditorRun run = RunEditor(MakeProgram(c.start), [&](CDialog& d) {
        Click(d, c.button);
        shown = Text(d, kChainText);
    });
    EXPECT_EQ(shown, QString(c.shown));
    EXPECT_EQ(run.program[kChainAt], c.chain);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChainWrapTest,
                         testing::Values(WrapCase{1, kChainDown, "20", 20}, WrapCase{20, kChainUp, "01", 1},
                                         WrapCase{5, kChainUp, "06", 6}, WrapCase{5, kChainDown, "04", 4},
                                         WrapCase{19, kChainUp, "20", 20}, WrapCase{2, kChainDown, "01", 1}));

// A chain change gives every block its new type's default bytes, switches it on at variant 0, and selects
// block A; a block of the empty type keeps its bytes.
struct ResetCase {
    int start;
    int button;
    std::array<const char*, 6> captions;
    const char* firstParameterName;              // block A's, shown after the reset
    std::array<std::optional<Params>, 6> bytes;  // nothing: the block keeps its bytes
};

class ChainResetTest : public testing::TestWithParam<ResetCase> {};

Program MakeChangedProgram(int chain)
{
    Program p = MakeProgram(chain);
    for (std::size_t block = 0; block < 6; ++block) {
        SetState(p, block, 2, true);
        SetParams(p, block, {201, 202, 203, 204, 205, static_cast<std::uint8_t>(block)});
    }
    return p;
}

TEST_P(ChainResetTest, ChainChangeResetsEveryBlockAndSelectsA)
{
    const ResetCase& c = GetParam();
    const Program before = MakeChangedProgram(c.start);
    std::array<QString, 6> captions;
    QString nameField;
    QString firstName;
    bool onChecked = false;
    const EditorRun run = RunEditor(before, [&](CDialog& d) {
        Click(d, kBlockButtons[2]);
        d.SetDlgItemText(kNameField, "typed");
        Click(d, c.button);
        for (std::size_t block = 0; block < 6; ++block)
            captions[block] = Text(d, kBlockButtons[block]);
        nameField = Text(d, kNameField);
        firstName = Text(d, kNameTexts[0]);
        onChecked = d.IsDlgButtonChecked(kOnOff);
    });
    EXPECT_EQ(nameField, "PRGNAME");  // the typed text is replaced by the stored name
    EXPECT_EQ(firstName, QString(c.firstParameterName));
    EXPECT_TRUE(onChecked);
    for (std::size_t block = 0; block < 6; ++block) {
        SCOPED_TRACE(block);
        EXPECT_EQ(captions[block], QString(c.captions[block]));
        EXPECT_EQ(VariantOf(run.program, block), 0);
        EXPECT_FALSE(IsOff(run.program, block));
        EXPECT_EQ(ParamsOf(run.program, block), c.bytes[block].value_or(ParamsOf(before, block)));
    }
    // Bytes of no block pass through.
    for (const std::size_t i : std::array<std::size_t, 8>{1, 2, 3, 4, 34, 39, 58, 63})
        EXPECT_EQ(run.program[i], before[i]) << i;
    EXPECT_EQ(run.program[6] & 0xF0, before[6] & 0xF0);
    EXPECT_EQ(run.program[8] & 0xF0, before[8] & 0xF0);
}

// clang-format off
const ResetCase kResetCases[] = {
  {20, kChainUp,   {"COMP", "DST1", "XCIT", "DLY1", "CHO1", "RM 1"}, "SENS",
   {kChain1Defaults[0], kChain1Defaults[1], kChain1Defaults[2], kChain1Defaults[3], kChain1Defaults[4], kChain1Defaults[5]}},
  {5,  kChainUp,   {"DST1", "XCIT", "SDLY", "ENS ", "RM 1", "----"}, "DRIV",
   {Params{50, 50, 52, 22, 3, 0}, Params{120, 0, 0, 0, 0, 0}, Params{2, 100, 3, 100, 0, 100},
    Params{1, 1, 1, 0, 0, 1}, Params{6, 14, 0, 8, 15, 18}, std::nullopt}},
  {1,  kChainDown, {"COMP", "PTCH", "XCIT", "RM 1", "R.SP", "----"}, "SENS",
   {Params{12, 10, 30, 0, 0, 0}, Params{22, 0, 0, 0, 0, 50}, Params{120, 0, 0, 0, 0, 0},
    Params{6, 14, 0, 8, 15, 18}, Params{64, 10, 1, 0, 0, 0}, std::nullopt}},
  {15, kChainUp,   {"COMP", " EQ ", "XCIT", "SDLY", "ENS ", "RM 1"}, "SENS",
   {Params{12, 10, 30, 0, 0, 0}, Params{14, 12, 42, 12, 105, 12}, Params{120, 0, 0, 0, 0, 0},
    Params{2, 100, 3, 100, 0, 100}, Params{1, 1, 1, 0, 0, 1}, Params{6, 14, 0, 8, 15, 18}}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, ChainResetTest, testing::ValuesIn(kResetCases));

TEST(ChainResetDisplayTest, ChainOneFromTwentyShowsBlockADefaultValues)
{
    std::array<QString, 6> values;
    RunEditor(MakeChangedProgram(20), [&](CDialog& d) {
        Click(d, kChainUp);
        values = ValueTexts(d);
    });
    const std::array<QString, 6> expected = {"12", "10", "30", "0", "0", "0"};
    EXPECT_EQ(values, expected);
}

// A stepped value reaches the bytes when another block is selected, not when the chain changes: chain 5's
// block F ("ROOM  1") becomes the empty type in chain 6, which loads no defaults over it.
struct KeepCase {
    int after;            // the button pressed after the step
    std::uint8_t byte52;  // block F's first parameter byte after OK
};

class SteppedValueTest : public testing::TestWithParam<KeepCase> {};

TEST_P(SteppedValueTest, SelectingAnotherBlockStoresTheStepAndAChainChangeDropsIt)
{
    Program p = MakeProgram(5);
    SetParams(p, 5, {10, 0, 0, 0, 0, 0});
    const EditorRun run = RunEditor(p, [&](CDialog& d) {
        Click(d, kBlockButtons[5]);
        d.Dispatch(kScrollBars[0], Notify::LineUp);
        Click(d, GetParam().after);
    });
    EXPECT_EQ(run.program[52], GetParam().byte52);
}

INSTANTIATE_TEST_SUITE_P(Cases, SteppedValueTest,
                         testing::Values(KeepCase{kBlockButtons[0], 11}, KeepCase{kChainUp, 10}));

// The editor edits chains 1 to 20 only; for any other chain byte it shows nothing and changes nothing.
class ChainOutOfRangeTest : public testing::TestWithParam<int> {};

TEST_P(ChainOutOfRangeTest, ShowsNothingAndOkKeepsEveryByte)
{
    const Program before = MakeProgram(GetParam());
    QString chainText;
    QString caption;
    QString name;
    const EditorRun run = RunEditor(before, [&](CDialog& d) {
        for (int id : {kChainUp, kChainDown, kVariantUp, kOnOff, kBlockButtons[3]})
            Click(d, id);
        d.Dispatch(kScrollBars[0], Notify::LineUp);
        chainText = Text(d, kChainText);
        caption = Text(d, kBlockButtons[0]);
        name = Text(d, kNameField);
    });
    EXPECT_EQ(run.result, IDOK);
    EXPECT_EQ(chainText, "");
    EXPECT_EQ(caption, "PrmA");
    EXPECT_EQ(name, "");
    EXPECT_EQ(run.program, before);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChainOutOfRangeTest, testing::Values(0, 21, 128, 255));

}  // namespace
}  // namespace editor_test

}  // namespace orvo
