// Tests of the frame's placement: its ten-number text, and a round trip through a frame.
#include "frame_wnd.h"
#include "window_placement.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <tuple>

namespace orvo {

namespace {

// One row of the parser table. An empty placement means the text must be refused as a whole. The
// name becomes the end of the test's name, so it must be unique in its table and hold no blanks.
struct ParseCase {
    std::string name;
    QString text;
    std::optional<WindowPlacement> placement;
};

class PlacementParseTest : public testing::TestWithParam<ParseCase> {};

// The comparison is between optionals, so a row that expects nothing also fails if the parser
// hands back a placement filled up to the bad number.
TEST_P(PlacementParseTest, ReadsAllTenNumbersOrNothing)
{
    EXPECT_EQ(ParseWindowPlacement(GetParam().text), GetParam().placement);
}

// The rows pair each limit with its neighbour. As flags, 4294967295 is accepted and 4294967296
// refused; as a rectangle number, 2147483647 is accepted and 2147483648 refused. A blank may stand
// before a number but not between a number and its comma, so " 0, 1" reads and "0 ,1" does not.
INSTANTIATE_TEST_SUITE_P(
    Texts, PlacementParseTest,
    testing::Values(
        ParseCase{"Normal", "0,1,-1,-1,-1,-1,10,20,650,500",
                  WindowPlacement{0, 1, -1, -1, -1, -1, 10, 20, 650, 500}},
        ParseCase{"Maximized", "2,3,-1,-1,-8,-8,22,33,700,540",
                  WindowPlacement{2, 3, -1, -1, -8, -8, 22, 33, 700, 540}},
        ParseCase{"TextAfterTheTenthIgnored", "0,1,-1,-1,-1,-1,1,2,3,4,99 junk",
                  WindowPlacement{0, 1, -1, -1, -1, -1, 1, 2, 3, 4}},
        ParseCase{"FourNumbers", "0,1,-1,-1", std::nullopt},
        ParseCase{"NineNumbers", "0,1,-1,-1,-1,-1,1,2,3", std::nullopt}, ParseCase{"Empty", "", std::nullopt},
        ParseCase{"NotNumbers", "a,b,c,d,e,f,g,h,i,j", std::nullopt},
        ParseCase{"BrokenInTheMiddle", "0,1,-1,-1,x,-1,1,2,3,4", std::nullopt},
        // The reader takes numbers the way the format's conversions do: blanks before a number, signs.
        ParseCase{"BlanksBeforeNumbers", " 0, 1,-1,-1,-1,-1, +1,2,3,4",
                  WindowPlacement{0, 1, -1, -1, -1, -1, 1, 2, 3, 4}},
        ParseCase{"BlankBeforeACommaBreaks", "0 ,1,-1,-1,-1,-1,1,2,3,4", std::nullopt},
        ParseCase{"NegativeFlagsWrap", "-1,1,-1,-1,-1,-1,1,2,3,4",
                  WindowPlacement{UINT_MAX, 1, -1, -1, -1, -1, 1, 2, 3, 4}},
        ParseCase{"LargestNumbers", "4294967295,1,-2147483648,-1,-1,-1,1,2,3,2147483647",
                  WindowPlacement{UINT_MAX, 1, INT_MIN, -1, -1, -1, 1, 2, 3, INT_MAX}},
        // A number that does not fit its field would be stored as anything: the value is ignored instead.
        ParseCase{"RectangleNumberTooLarge", "0,1,-1,-1,-1,-1,1,2,3,2147483648", std::nullopt},
        ParseCase{"RectangleNumberTooSmall", "0,1,-1,-1,-1,-1,-2147483649,2,3,4", std::nullopt},
        ParseCase{"FlagsTooLarge", "4294967296,1,-1,-1,-1,-1,1,2,3,4", std::nullopt},
        ParseCase{"HugeNumber", "0,1,-1,-1,-1,-1,1,2,3,99999999999999999999999", std::nullopt},
        ParseCase{"SignWithoutDigits", "0,1,-1,-1,-1,-1,1,2,3,-", std::nullopt}),
    [](const testing::TestParamInfo<ParseCase>& row) { return row.param.name; });

TEST(WindowPlacementTest, FormatsTenNumbersWithCommas)
{
    // The exact text is pinned here because the round trip below would still pass if writer and
    // reader both changed their separator or field order.
    EXPECT_EQ(FormatWindowPlacement(WindowPlacement{2, 3, -1, -1, -8, -8, 22, 33, 700, 540}),
              QStringLiteral("2,3,-1,-1,-8,-8,22,33,700,540"));
    const WindowPlacement placement{0, 1, -1, -1, -1, -1, 10, 20, 650, 500};
    EXPECT_EQ(ParseWindowPlacement(FormatWindowPlacement(placement)), placement);
}

// The expected flags, show command and zoomed state stand apart from the placement set, since the
// frame may report another state than it was given: show command 0 reads back as 1.
struct RoundTripCase {
    std::string name;
    WindowPlacement set;
    unsigned flags;
    unsigned showCmd;
    bool zoomed;
};

class PlacementRoundTripTest : public testing::TestWithParam<RoundTripCase> {};

// The frame is shown before the placement is set, so each row starts from a visible window. Both
// calls are asserted, because the values compared afterwards mean nothing if either one failed.
TEST_P(PlacementRoundTripTest, FrameReportsThePlacementItWasGiven)
{
    CFrameWnd frame;
    frame.show();
    ASSERT_TRUE(frame.SetWindowPlacement(GetParam().set));
    WindowPlacement got;
    ASSERT_TRUE(frame.GetWindowPlacement(got));
    EXPECT_EQ(got.flags, GetParam().flags);
    EXPECT_EQ(got.showCmd, GetParam().showCmd);
    // A frame minimized from the maximized state is not zoomed while it is minimized; only flags 2
    // tells that it was.
    EXPECT_EQ(frame.IsZoomed(), GetParam().zoomed);
    const WindowPlacement& set = GetParam().set;
    // The rectangle must come back unchanged even from a maximized or minimized frame, so it is
    // the normal rectangle and not the area the window covers at that moment. The four numbers
    // between show command and rectangle are not compared.
    EXPECT_EQ(std::tie(got.left, got.top, got.right, got.bottom),
              std::tie(set.left, set.top, set.right, set.bottom));
}

INSTANTIATE_TEST_SUITE_P(
    States, PlacementRoundTripTest,
    testing::Values(
        RoundTripCase{"Normal", {0, 1, -1, -1, -1, -1, 40, 30, 440, 330}, 0, 1, false},
        RoundTripCase{"Maximized", {0, 3, -1, -1, -1, -1, 40, 30, 440, 330}, 0, 3, true},
        RoundTripCase{"Minimized", {0, 2, -1, -1, -1, -1, 40, 30, 440, 330}, 0, 2, false},
        RoundTripCase{"MinimizedFromMaximized", {2, 2, -1, -1, -1, -1, 40, 30, 440, 330}, 2, 2, false},
        RoundTripCase{"UnknownShowCommandIsNormal", {0, 0, -1, -1, -1, -1, 40, 30, 440, 330}, 0, 1, false}),
    [](const testing::TestParamInfo<RoundTripCase>& row) { return row.param.name; });

// Both placements are compared whole, so a row also shows that the fields it does not mean to
// change stay as stored.
struct ScreenCase {
    std::string name;
    WindowPlacement stored;
    WindowPlacement shown;
};

class PlacementOnScreensTest : public testing::TestWithParam<ScreenCase> {};

// Two screens side by side, the right one shorter: 0..1280 x 0..1024 and 1280..2304 x 0..768.
const QList<QRect> kTwoScreens = {QRect(0, 0, 1280, 1024), QRect(1280, 0, 1024, 768)};

// The screens are passed in as a list and no frame is created, so the result does not depend on
// the monitors of the machine that runs the test.
TEST_P(PlacementOnScreensTest, ShowsTheFrameWhereTheUserCanReachIt)
{
    EXPECT_EQ(PlacementOnScreens(GetParam().stored, kTwoScreens), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, PlacementOnScreensTest,
    testing::Values(
        ScreenCase{"NormalOnAScreenStays",
                   {0, 1, -1, -1, -1, -1, 40, 30, 640, 430},
                   {0, 1, -1, -1, -1, -1, 40, 30, 640, 430}},
        // Two thirds of it on the left screen: the user moved it there.
        ScreenCase{"MostlyOnAScreenStays",
                   {0, 1, -1, -1, -1, -1, -200, 0, 400, 400},
                   {0, 1, -1, -1, -1, -1, -200, 0, 400, 400}},
        ScreenCase{"HalfOnTwoScreensStays",
                   {0, 1, -1, -1, -1, -1, 1100, 400, 1500, 800},
                   {0, 1, -1, -1, -1, -1, 1100, 400, 1500, 800}},
        // Two fifths of it shown, its title bar above the screen.
        ScreenCase{"MostlyOffTheScreensMovesOnto",
                   {0, 1, -1, -1, -1, -1, -300, -100, 300, 400},
                   {0, 1, -1, -1, -1, -1, 0, 0, 600, 500}},
        // Stored at a scale factor of 1, shown at 2: the screen has half the size it had, and the frame, less
        // than half of it shown, is cut to the screen that shows most of it.
        ScreenCase{"StoredAtAnotherScaleComesOntoTheScreen",
                   {0, 1, -1, -1, -1, -1, 300, 300, 2300, 1700},
                   {0, 1, -1, -1, -1, -1, 0, 0, 1280, 1024}},
        ScreenCase{"MaximizedStays",
                   {0, 3, -1, -1, -1, -1, 40, 30, 640, 430},
                   {0, 3, -1, -1, -1, -1, 40, 30, 640, 430}},
        ScreenCase{"MinimizedShowsNormal",
                   {0, 2, -1, -1, -1, -1, 40, 30, 640, 430},
                   {0, 1, -1, -1, -1, -1, 40, 30, 640, 430}},
        ScreenCase{"MinimizedFromMaximizedShowsMaximized",
                   {2, 2, -1, -1, -1, -1, 40, 30, 640, 430},
                   {2, 3, -1, -1, -1, -1, 40, 30, 640, 430}},
        // A third screen that is gone: the frame comes to the right edge of the nearest, its size kept.
        ScreenCase{"RightOfEveryScreenMovesToTheNearest",
                   {0, 1, -1, -1, -1, -1, 2500, 100, 3100, 500},
                   {0, 1, -1, -1, -1, -1, 1704, 100, 2304, 500}},
        ScreenCase{"BelowTheShortScreenMovesUp",
                   {0, 1, -1, -1, -1, -1, 1500, 900, 1900, 1100},
                   {0, 1, -1, -1, -1, -1, 1500, 568, 1900, 768}},
        ScreenCase{"AboveAndLeftMovesToTheCorner",
                   {0, 1, -1, -1, -1, -1, -5000, -4000, -4400, -3600},
                   {0, 1, -1, -1, -1, -1, 0, 0, 600, 400}},
        // Larger than the screen it comes to: it takes that screen's size.
        ScreenCase{"TooLargeIsCutToTheScreen",
                   {0, 1, -1, -1, -1, -1, 3000, 0, 5000, 1500},
                   {0, 1, -1, -1, -1, -1, 1280, 0, 2304, 768}},
        ScreenCase{"LargestNumbersDoNotOverflow",
                   {0, 1, -1, -1, -1, -1, INT_MIN, INT_MIN, INT_MIN + 10, INT_MIN + 10},
                   {0, 1, -1, -1, -1, -1, 0, 0, 10, 10}},
        // No rectangle to place: it stays as the frame would ignore it.
        ScreenCase{"EmptyRectangleStays",
                   {0, 1, -1, -1, -1, -1, 5000, 5000, 5000, 5000},
                   {0, 1, -1, -1, -1, -1, 5000, 5000, 5000, 5000}}),
    [](const auto& row) { return row.param.name; });

TEST(PlacementOnScreens, WithoutScreensOnlyTheMinimizedStateChanges)
{
    // This rectangle lies outside both screens of the table above and would be moved there; with
    // an empty list there is nowhere to move it.
    const WindowPlacement stored{0, 2, -1, -1, -1, -1, 5000, 5000, 5600, 5400};
    // Starting from a copy and changing one field makes the comparison cover the rectangle and
    // flags too.
    WindowPlacement shown = stored;
    shown.showCmd = SW_SHOWNORMAL;
    EXPECT_EQ(PlacementOnScreens(stored, {}), shown);
}

}  // namespace

}  // namespace orvo
