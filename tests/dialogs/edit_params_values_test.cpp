// The effect parameter editor's value columns: the arrows, the empty type, and storing the shown block.
#include "edit_params_fixture.h"

#include <QAbstractSlider>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace orvo {

namespace editor_test {
namespace {

// Block F of chain 1 is "ROOM  1"; its bytes 6, 14, 0, 8, 15, 18 show as 0.6, 14, 0, -4, 3, 18.
constexpr Params kRoomBytes = {6, 14, 0, 8, 15, 18};
const std::array<QString, 6> kRoomTexts = {"0.6", "14", "0", "-4", "3", "18"};

struct ArrowCase {
    std::size_t column;
    QAbstractSlider::SliderAction action;
    const char* shown;    // column's text after the action
    std::uint8_t stored;  // column's byte after OK
};

class ArrowTest : public testing::TestWithParam<ArrowCase> {};

// Driven through the real scroll bar: its up arrow (a step toward the bar's minimum) steps the value up.
TEST_P(ArrowTest, OnlyTheArrowsStepTheirColumnAndTheUpArrowStepsUp)
{
    const ArrowCase& c = GetParam();
    Program p = MakeProgram(1);
    SetParams(p, 5, kRoomBytes);
    std::array<QString, 6> opened;
    std::array<QString, 6> after;
    const EditorRun run = RunEditor(p, [&](CDialog& d) {
        Click(d, kBlockButtons[5]);
        opened = ValueTexts(d);
        qobject_cast<QScrollBar*>(d.GetDlgItem(kScrollBars[c.column]))->triggerAction(c.action);
        after = ValueTexts(d);
    });
    EXPECT_EQ(opened, kRoomTexts);
    std::array<QString, 6> expectedTexts = kRoomTexts;
    expectedTexts[c.column] = c.shown;
    EXPECT_EQ(after, expectedTexts);
    Program expected = p;
    expected[52 + c.column] = c.stored;
    EXPECT_EQ(run.program, expected);
}

using A = QAbstractSlider;
// clang-format off
const ArrowCase kArrowCases[] = {
  // column  action                       shown   stored
  {0,        A::SliderSingleStepSub,      "0.7",   7},
  {0,        A::SliderSingleStepAdd,      "0.5",   5},
  {1,        A::SliderSingleStepSub,      "15",   15},
  {2,        A::SliderSingleStepSub,      "1",     1},
  {2,        A::SliderSingleStepAdd,      "0",     0},   // at the range's minimum the step is refused
  {3,        A::SliderSingleStepAdd,      "-5",    7},
  {4,        A::SliderSingleStepSub,      "4",    16},
  {5,        A::SliderSingleStepAdd,      "17",   17},
  {1,        A::SliderPageStepSub,        "14",   14},   // page, thumb and end actions are ignored
  {1,        A::SliderPageStepAdd,        "14",   14},
  {1,        A::SliderToMinimum,          "14",   14},
  {1,        A::SliderToMaximum,          "14",   14},
  {1,        A::SliderMove,               "14",   14},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, ArrowTest, testing::ValuesIn(kArrowCases));

// Chain 6 leaves block F empty: its bytes show as plain numbers, the arrows do nothing, and storing the block
// (by selecting another one, or by OK while it is selected) keeps its bytes.
class EmptyTypeTest : public testing::TestWithParam<bool> {};

TEST_P(EmptyTypeTest, ArrowsDoNothingAndTheBytesStayAsTheyWere)
{
    const bool selectAnotherFirst = GetParam();
    Program p = MakeProgram(6);
    SetParams(p, 5, {255, 0, 7, 200, 1, 99});
    std::array<QString, 6> before;
    std::array<QString, 6> after;
    const EditorRun run = RunEditor(p, [&](CDialog& d) {
        Click(d, kBlockButtons[5]);
        before = ValueTexts(d);
        for (int id : kScrollBars) {
            d.Dispatch(id, Notify::LineUp);
            d.Dispatch(id, Notify::LineDown);
            d.Dispatch(id, Notify::LineDown);
        }
        after = ValueTexts(d);
        if (selectAnotherFirst) Click(d, kBlockButtons[0]);
    });
    const std::array<QString, 6> plain = {"255", "0", "7", "200", "1", "99"};
    EXPECT_EQ(before, plain);
    EXPECT_EQ(after, plain);
    EXPECT_EQ(run.program, p);
}

INSTANTIATE_TEST_SUITE_P(Cases, EmptyTypeTest, testing::Bool());

// The shown block is written back from its texts even when nothing was stepped; the bytes whose text does
// not read back as themselves change then, all others stay.
struct StoreCase {
    int chain;
    std::size_t block;
    Params bytes;
    Params stored;
};

class StoreShownBlockTest : public testing::TestWithParam<std::tuple<StoreCase, bool>> {};

TEST_P(StoreShownBlockTest, SelectingAnotherBlockOrOkWritesTheShownBlockBack)
{
    const StoreCase& c = std::get<0>(GetParam());
    const bool selectAnother =
        std::get<1>(GetParam());  // a lambda cannot capture a structured binding in clang 14
    Program p = MakeProgram(c.chain);
    SetParams(p, c.block, c.bytes);
    const EditorRun run = RunEditor(p, [&](CDialog& d) {
        Click(d, kBlockButtons[c.block]);
        if (selectAnother) Click(d, kBlockButtons[c.block == 0 ? 1 : 0]);
    });
    Program expected = p;
    SetParams(expected, c.block, c.stored);
    EXPECT_EQ(run.program, expected);
}

// clang-format off
const StoreCase kStoreCases[] = {
  // chain block  bytes                        stored
  { 1,    2,     {120, 200,  5,  0,  0,  0},  {120,  9,  0,  0,  0,  0}},  // "EXCITER": list above 9, spare shown as 0
  {15,    4,     { 64,  10,  7,  0,  0,  0},  { 64, 10,  1,  0,  0,  0}},  // "R.SPK  ": two names
  { 3,    0,     {  9,   9,  9,  9,  9,  9},  {  0,  0,  0,  0,  0,  0}},  // "P.WAH  ": all spare
  { 5,    4,     { 16,  88, 92, 70,  7,  3},  { 16, 88, 92, 70,  7,  3}},  // "PHASER1": spares shown as their number
  { 1,    5,     { 50,  99,100, 24,  0,100},  { 50, 99,100, 24,  0,100}},  // "ROOM  1": every byte reads back
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, StoreShownBlockTest,
                         testing::Combine(testing::ValuesIn(kStoreCases), testing::Bool()));

// Selecting the selected block again stores it first and reshows it from the stored bytes.
TEST(ReselectTest, SelectingTheSelectedBlockKeepsItsSteppedValue)
{
    const Program p = MakeProgram(1);
    QString reshown;
    const EditorRun run = RunEditor(p, [&](CDialog& d) {
        Click(d, kBlockButtons[2]);
        d.Dispatch(kScrollBars[1], Notify::LineUp);  // "FREQ" of "EXCITER": 1.9 to 2.1
        Click(d, kBlockButtons[2]);
        reshown = Text(d, kValueTexts[1]);
    });
    EXPECT_EQ(reshown, "2.1");
    EXPECT_EQ(run.program[29], 1);
}

// OK on an untouched program changes no byte: volume, threshold, the name, states and bytes of no block pass
// through, and every block's bytes read back as themselves.
TEST(PassThroughTest, OkWithoutChangesKeepsAllBytesEvenAfterVisitingEveryBlock)
{
    Program p = MakeProgram(1, 0x5A);
    for (std::size_t block = 0; block < 6; ++block) {
        SetParams(p, block, kChain1Defaults[block]);
        SetState(p, block, static_cast<int>(block % 3), block % 2 == 1);
    }
    for (bool visit : {false, true}) {
        const EditorRun run = RunEditor(p, [&](CDialog& d) {
            if (!visit) return;
            for (int id : kBlockButtons)
                Click(d, id);
        });
        EXPECT_EQ(run.program, p) << "visit " << visit;
    }
}

}  // namespace
}  // namespace editor_test

}  // namespace orvo
