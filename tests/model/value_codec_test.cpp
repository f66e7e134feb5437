// Tests of the parameter value codec: display, step and parse rules of every effect parameter.
#include "effect_catalogue.h"
#include "value_codec.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace orvo {

namespace {

constexpr int kFirstType = 1;
constexpr int kLastType = 20;
constexpr std::size_t kParameters = 6;
constexpr int kBytes = 256;
// What an index of -1 turns into.
constexpr std::size_t kLargestIndex = std::numeric_limits<std::size_t>::max();

using Text = std::optional<std::string>;
using Byte = std::optional<std::uint8_t>;
constexpr StepDirection kUp = StepDirection::Up;
constexpr StepDirection kDown = StepDirection::Down;

std::string Describe(int type, std::size_t parameter, std::string_view what)
{
    return "type " + std::to_string(type) + " parameter " + std::to_string(parameter + 1) + " " +
           std::string(what);
}

// The kind of each parameter, one letter each: I integer range, D decimal range, L list, N two names,
// 0 spare shown as zero, # spare shown as its number.
struct KindRow {
    int type;
    std::string_view kinds;
};
constexpr std::array<KindRow, 20> kKinds = {{
    {1, "DIIIII"},  {2, "III000"},  {3, "IIDID0"},  {4, "IDII0I"},  {5, "IIIIII"},
    {6, "IDIDII"},  {7, "DIIIDI"},  {8, "DIII##"},  {9, "DI####"},  {10, "DIDID0"},
    {11, "I0000I"}, {12, "IL0000"}, {13, "DID00I"}, {14, "IIN000"}, {15, "DIDIDI"},
    {16, "NN0000"}, {17, "I00000"}, {18, "IIII00"}, {19, "000000"}, {20, "IIII0I"},
}};

ParameterKind KindOfLetter(char letter)
{
    switch (letter) {
    case 'I':
        return ParameterKind::IntegerRange;
    case 'D':
        return ParameterKind::DecimalRange;
    case 'L':
        return ParameterKind::List;
    case 'N':
        return ParameterKind::TwoNames;
    case '0':
        return ParameterKind::SpareZero;
    case '#':
        return ParameterKind::SpareNumber;
    default:
        return ParameterKind::None;
    }
}

TEST(ValueCodecTest, EveryParameterHasTheKindOfItsCoding)
{
    for (const KindRow& row : kKinds) {
        for (std::size_t p = 0; p < kParameters; ++p) {
            SCOPED_TRACE(Describe(row.type, p, ""));
            EXPECT_EQ(ParameterKindOf(row.type, p), KindOfLetter(row.kinds[p]));
        }
    }
}

TEST(ValueCodecTest, TheEmptyTypeAndUnknownIdsHaveNoKind)
{
    struct Case {
        int type;
        std::size_t parameter;
    };
    const Case cases[] = {{0, 0}, {0, 5}, {21, 0}, {-1, 0}, {1, 6}, {1, kLargestIndex}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.type, c.parameter, ""));
        EXPECT_EQ(ParameterKindOf(c.type, c.parameter), ParameterKind::None);
    }
}

TEST(ValueCodecTest, ShowsEachByteByTheRuleOfItsParameter)
{
    struct Case {
        int type;
        std::size_t parameter;
        std::uint8_t r;
        std::string_view text;
    };
    const Case cases[] = {
        // clang-format off
        { 1, 0,   7, "0.7"},     // "RevT" r × 0.1
        { 1, 0,   0, "0.0"},     // below the editor minimum: the formula is not clamped
        { 1, 0,  20, "2.0"},
        { 1, 0, 255, "25.5"},
        { 4, 1,  99, "9.9"},     // "FINE" of "DELAY 1"
        { 7, 0,   7, "0.35"},    // "SPD " r × 0.05
        { 6, 3, 200, "10.00"},
        {10, 0,   0, "0.10"},    // "L-Fc" (r + 2) × 0.05
        {10, 0,  38, "2.00"},
        {15, 0,  38, "2.00"},
        { 3, 2,   0, "0.40"},    // "FREQ" (r + 8) × 0.05, below its minimum 0.55
        {10, 2, 152, "8.00"},
        { 3, 4,   0, "2.00"},    // " Q  " r × 0.5 + 2
        { 3, 4,  16, "10.00"},
        {10, 4, 255, "129.50"},  // the longest text of all
        {15, 4,   0, "1.00"},    // "H-Fc" r × 0.05 + 1
        {15, 4,   1, "1.05"},
        {15, 4, 140, "8.00"},
        {13, 2,   1, "0.2"},     // "PreD" of "ENSEMBL" r × 0.2
        {13, 2, 250, "50.0"},
        { 1, 0,   1, "0.1"},
        { 4, 2,   0, "-100"},    // "FBAK" r - 100
        { 4, 2, 100, "0"},
        { 4, 2, 200, "100"},
        { 4, 0,  20, "200"},     // "TIME" r × 10
        { 5, 0, 255, "2550"},
        {15, 1,  20, "8"},       // EQ "GAIN" r - 12
        { 1, 3,   0, "-12"},
        {11, 0,  20, "0"},       // "PTCH" (r - 20) × 5
        {11, 0,   0, "-100"},
        {11, 0,  40, "100"},
        {12, 0,   0, "-100"},    // "BLND" r - 100
        {14, 1,   0, "-10"},     // "RATO" r - 10
        {20, 0,   0, "0"},       // "TIME" of "E.REF 1" r × 5, below its minimum 5
        {20, 0, 100, "500"},
        {12, 1,   0, "1.9"},     // exciter "FREQ" list
        {12, 1,   3, "2.7"},
        {12, 1,   9, "18.6"},
        {12, 1,  10, "18.6"},    // bytes above 9 show the last value
        {12, 1, 255, "18.6"},
        {14, 2,   0, "LOW"},     // "SEL "
        {14, 2,   1, "HIGH"},
        {14, 2, 255, "HIGH"},
        {16, 0,   0, "OFF"},     // "FAT "
        {16, 0,   5, "ON "},
        {16, 1,   1, "ON "},     // "BRIT"
        {19, 0, 123, "0"},       // "P.WAH  " shows every parameter as zero
        {19, 5, 255, "0"},
        { 2, 3,  77, "0"},
        { 8, 4,   7, "7"},       // "PHASER1" spare shown as its number
        { 9, 5, 255, "255"},
        { 0, 0, 255, "255"},     // the empty type shows plain numbers
        {21, 0,  42, "42"},      // an unknown id is shown like the empty type
        { 1, 6,  42, "42"},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.type, c.parameter, "byte " + std::to_string(c.r)));
        EXPECT_EQ(DisplayText(c.type, c.parameter, c.r), c.text);
    }
}

// Every decimal parameter as the unit's table gives it: the formula in hundredths and the C format the unit
// writes it with.
struct DecimalRow {
    int type;
    std::size_t parameter;
    int offset;
    int scale;  // hundredths
    int base;   // hundredths
    const char* format;
};
constexpr DecimalRow kDecimalRows[] = {
    // clang-format off
    { 1, 0, 0, 10,   0, "%1.1f"},  // "RevT" r × 0.1
    { 3, 2, 8,  5,   0, "%1.2f"},  // "FREQ" (r + 8) × 0.05
    { 3, 4, 0, 50, 200, "%2.2f"},  // " Q  " r × 0.5 + 2
    { 4, 1, 0, 10,   0, "%1.1f"},  // "FINE" r × 0.1
    { 6, 1, 0, 10,   0, "%1.1f"},  // "FINE" r × 0.1
    { 6, 3, 0,  5,   0, "%2.2f"},  // "SPD " r × 0.05
    { 7, 0, 0,  5,   0, "%1.2f"},  // "SPD " r × 0.05
    { 7, 4, 0, 10,   0, "%1.1f"},  // "FINE" r × 0.1
    { 8, 0, 0,  5,   0, "%2.2f"},  // "SPD " r × 0.05
    { 9, 0, 0,  5,   0, "%2.2f"},  // "SPD " r × 0.05
    {10, 0, 2,  5,   0, "%1.2f"},  // "L-Fc" (r + 2) × 0.05
    {10, 2, 8,  5,   0, "%1.2f"},  // "M-Fc" (r + 8) × 0.05
    {10, 4, 0, 50, 200, "%2.2f"},  // " Q  " r × 0.5 + 2
    {13, 0, 0,  5,   0, "%2.2f"},  // "SPD " r × 0.05
    {13, 2, 0, 20,   0, "%2.1f"},  // "PreD" r × 0.2
    {15, 0, 2,  5,   0, "%1.2f"},  // "L-Fc" (r + 2) × 0.05
    {15, 2, 8,  5,   0, "%1.2f"},  // "M-Fc" (r + 8) × 0.05
    {15, 4, 0,  5, 100, "%1.2f"},  // "H-Fc" r × 0.05 + 1
    // clang-format on
};

// The text the C library writes for the formula's value; every value is exact in its last decimal, so the
// nearest double prints as that decimal.
std::string PrintedValue(const DecimalRow& row, std::uint8_t r)
{
    const int cents = (r + row.offset) * row.scale + row.base;
    char text[16];
    std::snprintf(text, sizeof text, row.format, cents / 100.0);
    return text;
}

// Rebuilt from the formula and the unit's own format for every byte, so a wrong count of decimals in the
// codec's table shows here.
TEST(ValueCodecTest, EveryDecimalParameterShowsItsFormulaAsItsFormatWritesIt)
{
    for (const DecimalRow& row : kDecimalRows) {
        ASSERT_EQ(ParameterKindOf(row.type, row.parameter), ParameterKind::DecimalRange)
            << Describe(row.type, row.parameter, "");
        for (int b = 0; b < kBytes; ++b) {
            const auto r = static_cast<std::uint8_t>(b);
            SCOPED_TRACE(Describe(row.type, row.parameter, "byte " + std::to_string(b)));
            EXPECT_EQ(DisplayText(row.type, row.parameter, r), PrintedValue(row, r));
        }
    }
}

TEST(ValueCodecTest, TheDecimalTableCoversEveryDecimalParameter)
{
    int decimals = 0;
    for (int type = kFirstType; type <= kLastType; ++type)
        for (std::size_t p = 0; p < kParameters; ++p)
            decimals += ParameterKindOf(type, p) == ParameterKind::DecimalRange;
    EXPECT_EQ(decimals, static_cast<int>(std::size(kDecimalRows)));
}

TEST(ValueCodecTest, StepsTheShownTextWithinItsEditorRange)
{
    struct Case {
        int type;
        std::size_t parameter;
        std::string_view shown;
        StepDirection direction;
        Text expected;
    };
    const Case cases[] = {
        // clang-format off
        { 1, 0, "4.9",   kUp,   "5.0"},    // exact decimals: 4.9 + 0.1 reaches the maximum 5.0
        { 1, 0, "5.0",   kUp,   {}},
        { 1, 0, "0.1",   kDown, {}},
        { 1, 0, "0.0",   kUp,   "0.1"},    // below the range: one step toward it
        { 1, 0, "0.0",   kDown, {}},
        { 1, 0, ".5",    kUp,   "0.6"},
        { 1, 0, "  0.7xyz", kUp, "0.8"},   // the number at the start of the text counts
        {10, 0, "0.15",  kDown, "0.10"},   // 0.15 - 0.05 reaches the minimum 0.10
        {10, 0, "1.95",  kUp,   "2.00"},
        {10, 0, "2.00",  kUp,   {}},
        { 3, 2, "0.40",  kUp,   "0.45"},
        { 3, 2, "0.40",  kDown, {}},
        { 3, 4, "2.00",  kUp,   "2.50"},
        { 3, 4, "9.50",  kUp,   "10.00"},
        { 3, 4, "10.00", kUp,   {}},
        { 3, 4, "2.00",  kDown, {}},
        {15, 4, "1.05",  kUp,   "1.55"},   // steps from the value shown, not from the grid
        {15, 4, "7.55",  kUp,   {}},
        {15, 4, "1.45",  kDown, {}},
        {15, 4, "1.50",  kDown, "1.00"},
        {13, 2, "49.8",  kUp,   "50.0"},
        {13, 2, "0.2",   kDown, "0.0"},
        { 4, 2, "-100",  kUp,   "-99"},
        { 4, 2, "-100",  kDown, {}},
        { 4, 2, "-99",   kDown, {}},
        { 4, 2, "100",   kDown, "99"},
        { 4, 2, "100",   kUp,   {}},
        { 4, 2, "0",     kDown, "-1"},
        {11, 0, "95",    kUp,   "100"},
        {11, 0, "100",   kUp,   {}},
        {11, 0, "-95",   kDown, "-100"},
        {11, 0, "-100",  kDown, {}},
        {20, 0, "0",     kUp,   "5"},
        {20, 0, "5",     kDown, {}},
        { 4, 0, "790",   kUp,   "800"},
        { 4, 0, "800",   kUp,   {}},
        { 1, 1, "  12",  kUp,   "13"},     // leading blanks are skipped
        { 1, 1, "+5",    kDown, "4"},
        { 1, 1, "12.7",  kUp,   "13"},     // an integer parameter reads only the integer part
        { 1, 1, "99999999999999999999999", kUp, {}},     // a huge number stays above the maximum
        { 1, 3, "-99999999999999999999999", kDown, {}},  // and a huge negative one below the minimum
        {12, 1, "2.3",   kUp,   "2.7"},
        {12, 1, "2.3",   kDown, "2.1"},
        {12, 1, "9.3",   kUp,   "18.6"},
        {12, 1, "18.6",  kUp,   {}},
        {12, 1, "1.9",   kDown, {}},
        {12, 1, "1.90",  kUp,   "2.1"},    // equal as a number, not as a text
        {12, 1, "5.0",   kDown, "18.6"},   // not in the list: index 10, one below is the last value
        {12, 1, "5.0",   kUp,   {}},
        {14, 2, "LOW",   kUp,   "HIGH"},
        {14, 2, "LOW",   kDown, "HIGH"},
        {14, 2, "HIGH",  kUp,   "LOW"},
        {14, 2, "HIGH",  kDown, "LOW"},
        {16, 0, "OFF",   kDown, "ON "},
        {16, 0, "ON ",   kUp,   "OFF"},
        {16, 1, "OFF ",  kUp,   "OFF"},    // only the exact first name turns into the second
        { 8, 4, "7",     kUp,   "0"},      // spare parameters step to zero
        { 9, 2, "7",     kDown, "0"},
        {19, 3, "0",     kDown, "0"},
        { 2, 4, "5",     kUp,   "0"},
        { 0, 0, "12",    kUp,   {}},       // the empty type never steps
        { 0, 5, "12",    kDown, {}},
        { 1, 0, "abc",   kUp,   {}},       // a text without a number leaves the step without effect
        { 1, 1, "",      kUp,   {}},
        { 1, 1, "-",     kDown, {}},
        { 4, 2, " - 5",  kUp,   {}},
        {12, 1, "x",     kDown, {}},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.type, c.parameter,
                              "\"" + std::string(c.shown) + (c.direction == kUp ? "\" up" : "\" down")));
        EXPECT_EQ(StepText(c.type, c.parameter, c.shown, c.direction), c.expected);
    }
}

TEST(ValueCodecTest, ParsesTheShownTextBackIntoAByte)
{
    struct Case {
        int type;
        std::size_t parameter;
        std::string_view shown;
        Byte expected;
    };
    const Case cases[] = {
        // clang-format off
        { 1, 0, "0.7",    7},
        { 4, 1, "9.9",    99},
        { 7, 0, "0.35",   7},
        { 1, 0, " 0.7xyz", 7},
        { 1, 0, "25.6",   0},     // 256 keeps its low 8 bits
        {10, 2, "0.40",   0},     // 20v - 8
        {10, 2, "0.42",   0},     // 0.4 rounds down
        {10, 2, "0.43",   1},     // 0.6 rounds up
        {10, 2, "0.37",   255},   // -0.6 rounds to -1, low 8 bits
        { 3, 4, "2.25",   1},     // 2(v - 2) = 0.5: halves round away from zero
        { 3, 4, "1.75",   255},   // -0.5 rounds to -1
        {15, 4, "1.55",   11},    // 20(v - 1)
        {13, 2, "50.0",   250},   // 5v
        {11, 0, "-100",   0},     // (v + 100) / 5
        {11, 0, "0",      20},
        {11, 0, "100",    40},
        {11, 0, "-3",     19},    // the division drops the remainder of v + 100, not of v
        { 4, 0, "205",    20},    // v / 10 drops the remainder
        { 4, 2, "-100",   0},     // v + 100
        { 4, 2, "-101",   255},   // -1, low 8 bits
        {14, 1, "-10",    0},     // v + 10
        { 1, 3, "12",     24},    // v + 12
        {20, 0, "500",    100},   // v / 5
        { 1, 1, "12.9",   12},    // an integer parameter reads only the integer part
        {12, 1, "18.6",   9},
        {12, 1, "1.9",    0},
        {12, 1, "5.0",    10},    // not in the list
        {14, 2, "HIGH",   1},
        {14, 2, "LOW",    0},
        {14, 2, "low",    1},     // only the exact first name is 0
        {16, 0, "ON ",    1},
        {16, 0, "OFF",    0},
        {19, 0, "0",      0},
        {19, 2, "17",     0},
        { 2, 5, "x",      0},
        { 8, 4, "7",      7},
        { 9, 3, "300",    44},    // low 8 bits
        { 8, 5, "x",      {}},
        { 0, 0, "12",     {}},    // the empty type is never parsed
        {21, 0, "12",     {}},
        { 1, 0, "",       {}},    // texts without a number yield no value
        { 1, 0, "abc",    {}},
        { 1, 1, "+",      {}},
        {12, 1, ".",      {}},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.type, c.parameter, "\"" + std::string(c.shown) + "\""));
        EXPECT_EQ(ParseText(c.type, c.parameter, c.shown), c.expected);
    }
}

// The byte that parsing its own display text gives back: only lists, two names and spares shown as zero
// lose information.
std::uint8_t ExpectedRoundTrip(ParameterKind kind, std::uint8_t r)
{
    constexpr std::uint8_t kLastListIndex = 9;
    switch (kind) {
    case ParameterKind::List:
        return r > kLastListIndex ? kLastListIndex : r;
    case ParameterKind::TwoNames:
        return r > 1 ? 1 : r;
    case ParameterKind::SpareZero:
        return 0;
    default:
        return r;
    }
}

TEST(ValueCodecTest, ParsingTheDisplayTextGivesTheByteBack)
{
    for (int type = kFirstType; type <= kLastType; ++type) {
        for (std::size_t p = 0; p < kParameters; ++p) {
            const ParameterKind kind = ParameterKindOf(type, p);
            for (int b = 0; b < kBytes; ++b) {
                const auto r = static_cast<std::uint8_t>(b);
                const std::string text = DisplayText(type, p, r);
                SCOPED_TRACE(Describe(type, p, "byte " + std::to_string(b) + " shown as \"" + text + "\""));
                EXPECT_EQ(ParseText(type, p, text), Byte{ExpectedRoundTrip(kind, r)});
            }
        }
    }
}

TEST(ValueCodecTest, NoDisplayTextIsLongerThanSixCharacters)
{
    constexpr std::size_t kLongestText = 6;
    for (int type = 0; type <= kLastType; ++type) {
        for (std::size_t p = 0; p < kParameters; ++p) {
            for (int b = 0; b < kBytes; ++b) {
                SCOPED_TRACE(Describe(type, p, "byte " + std::to_string(b)));
                EXPECT_LE(DisplayText(type, p, static_cast<std::uint8_t>(b)).size(), kLongestText);
            }
        }
    }
}

TEST(ValueCodecTest, TheEmptyTypeShowsPlainNumbersAndNeverChangesThem)
{
    for (std::size_t p = 0; p < kParameters; ++p) {
        for (int b = 0; b < kBytes; ++b) {
            SCOPED_TRACE(Describe(0, p, "byte " + std::to_string(b)));
            const std::string text = DisplayText(0, p, static_cast<std::uint8_t>(b));
            EXPECT_EQ(text, std::to_string(b));
            EXPECT_EQ(StepText(0, p, text, kUp), Text{});
            EXPECT_EQ(StepText(0, p, text, kDown), Text{});
            EXPECT_EQ(ParseText(0, p, text), Byte{});
        }
    }
}

// The editor range of every integer and decimal parameter, as texts, and the steps from one end to the other.
struct RangeRow {
    int type;
    std::size_t parameter;
    std::string_view min;
    std::string_view max;
    int steps;
};
constexpr RangeRow kRanges[] = {
    // clang-format off
    { 1, 0, "0.1",  "5.0",    49},
    { 1, 1, "0",    "99",     99},
    { 1, 2, "0",    "100",   100},
    { 1, 3, "-12",  "12",     24},
    { 1, 4, "-12",  "12",     24},
    { 1, 5, "0",    "100",   100},
    { 2, 0, "0",    "100",   100},
    { 2, 1, "0",    "20",     20},
    { 2, 2, "0",    "100",   100},
    { 3, 0, "0",    "100",   100},
    { 3, 1, "0",    "100",   100},
    { 3, 2, "0.55", "8.00",  149},
    { 3, 3, "-12",  "12",     24},
    { 3, 4, "2.00", "10.00",  16},
    { 4, 0, "0",    "800",    80},
    { 4, 1, "0.0",  "9.9",    99},
    { 4, 2, "-99",  "99",    198},
    { 4, 3, "0",    "99",     99},
    { 4, 5, "0",    "100",   100},
    { 5, 0, "0",    "400",    40},
    { 5, 1, "-99",  "99",    198},
    { 5, 2, "0",    "400",    40},
    { 5, 3, "-99",  "99",    198},
    { 5, 4, "0",    "99",     99},
    { 5, 5, "0",    "100",   100},
    { 6, 0, "0",    "500",    50},
    { 6, 1, "0.0",  "9.9",    99},
    { 6, 2, "-99",  "99",    198},
    { 6, 3, "0.05", "10.00", 199},
    { 6, 4, "0",    "100",   100},
    { 6, 5, "0",    "100",   100},
    { 7, 0, "0.05", "10.00", 199},
    { 7, 1, "0",    "100",   100},
    { 7, 2, "-99",  "99",    198},
    { 7, 3, "0",    "50",     50},
    { 7, 4, "0.0",  "0.9",     9},
    { 7, 5, "0",    "100",   100},
    { 8, 0, "0.05", "10.00", 199},
    { 8, 1, "0",    "100",   100},
    { 8, 2, "0",    "100",   100},
    { 8, 3, "0",    "99",     99},
    { 9, 0, "0.05", "10.00", 199},
    { 9, 1, "0",    "100",   100},
    {10, 0, "0.10", "2.00",   38},
    {10, 1, "-12",  "12",     24},
    {10, 2, "0.55", "8.00",  149},
    {10, 3, "-12",  "12",     24},
    {10, 4, "2.00", "10.00",  16},
    {11, 0, "-100", "100",    40},
    {11, 5, "0",    "100",   100},
    {12, 0, "-100", "100",   200},
    {13, 0, "0.05", "10.00", 199},
    {13, 1, "0",    "100",   100},
    {13, 2, "0.0",  "50.0",  250},
    {13, 5, "0",    "100",   100},
    {14, 0, "0",    "99",     99},
    {14, 1, "-10",  "10",     20},
    {15, 0, "0.10", "2.00",   38},
    {15, 1, "-12",  "12",     24},
    {15, 2, "0.55", "8.00",  149},
    {15, 3, "-12",  "12",     24},
    {15, 4, "1.00", "8.00",   14},
    {15, 5, "-12",  "12",     24},
    {17, 0, "0",    "100",   100},
    {18, 0, "0",    "99",     99},
    {18, 1, "0",    "99",     99},
    {18, 2, "0",    "99",     99},
    {18, 3, "0",    "50",     50},
    {20, 0, "5",    "500",    99},
    {20, 1, "0",    "100",   100},
    {20, 2, "-12",  "12",     24},
    {20, 3, "-12",  "12",     24},
    {20, 5, "0",    "100",   100},
    // clang-format on
};

// Steps `count` times from `start`; every step must be taken, and every text reached must be the display
// text of the byte it parses to.
std::string Walk(const RangeRow& row, std::string_view start, StepDirection direction, int count)
{
    std::string text(start);
    for (int i = 0; i < count; ++i) {
        const Text next = StepText(row.type, row.parameter, text, direction);
        if (!next) {
            ADD_FAILURE() << "step " << i + 1 << " from \"" << text << "\" was refused";
            return text;
        }
        text = *next;
        const Byte r = ParseText(row.type, row.parameter, text);
        EXPECT_TRUE(r && DisplayText(row.type, row.parameter, *r) == text)
            << "\"" << text << "\" is not shown";
    }
    return text;
}

TEST(ValueCodecTest, SteppingReachesBothEndsOfEveryRangeExactly)
{
    for (const RangeRow& row : kRanges) {
        SCOPED_TRACE(Describe(row.type, row.parameter, std::string(row.min) + " to " + std::string(row.max)));
        EXPECT_EQ(StepText(row.type, row.parameter, row.min, kDown), Text{});
        EXPECT_EQ(Walk(row, row.min, kUp, row.steps), row.max);
        EXPECT_EQ(StepText(row.type, row.parameter, row.max, kUp), Text{});
        EXPECT_EQ(Walk(row, row.max, kDown, row.steps), row.min);
    }
}

TEST(ValueCodecTest, TheRangeTableCoversEveryIntegerAndDecimalParameter)
{
    int ranges = 0;
    for (int type = kFirstType; type <= kLastType; ++type) {
        for (std::size_t p = 0; p < kParameters; ++p) {
            const ParameterKind kind = ParameterKindOf(type, p);
            ranges += kind == ParameterKind::IntegerRange || kind == ParameterKind::DecimalRange;
        }
    }
    EXPECT_EQ(ranges, static_cast<int>(std::size(kRanges)));
    for (const RangeRow& row : kRanges) {
        const ParameterKind kind = ParameterKindOf(row.type, row.parameter);
        EXPECT_TRUE(kind == ParameterKind::IntegerRange || kind == ParameterKind::DecimalRange)
            << Describe(row.type, row.parameter, "is in the range table");
    }
}

TEST(ValueCodecTest, EditorRangeGivesTheEndsTheEditorStepsTo)
{
    for (const RangeRow& row : kRanges) {
        const EditorRange ends{std::string(row.min), std::string(row.max)};
        EXPECT_EQ(EditorRangeOf(row.type, row.parameter), ends) << Describe(row.type, row.parameter, "");
        EXPECT_TRUE(IsWithinEditorRange(row.type, row.parameter, row.min));
        EXPECT_TRUE(IsWithinEditorRange(row.type, row.parameter, row.max));
    }
    EXPECT_EQ(EditorRangeOf(12, 1), (EditorRange{"1.9", "18.6"}));
    for (const auto& [type, parameter] :
         {std::pair<int, std::size_t>{14, 2}, {16, 0}, {2, 3}, {8, 4}, {0, 0}})
        EXPECT_EQ(EditorRangeOf(type, parameter), std::nullopt) << Describe(type, parameter, "has no range");
}

// Checked on the value read, before the parse rule keeps only the low 8 bits of the byte.
TEST(ValueCodecTest, ValuesBeyondTheEditorRangeAreOutsideIt)
{
    struct Case {
        int type;
        std::size_t parameter;
        std::string_view shown;
        bool within;
    };
    constexpr Case kCases[] = {
        // clang-format off
        { 4, 2, "-100",  false},  // "FBAK" below -99, which a stored byte 0 shows
        { 4, 2, "355",   false},  // parses to 455 mod 256 = 199, a byte inside the range
        { 4, 2, " +99",  true},
        { 1, 0, "0.0",   false},  // "RevT" from 0.1
        { 1, 0, "5.04",  false},  // hundredths count, though the parse would round to 5.0
        { 1, 0, "0.10",  true},
        {12, 1, "5.0",   false},  // between list values, but none of them
        {12, 1, "18.60", true},
        { 1, 0, "abc",   false},  // no number at all
        {14, 2, "MID",   true},   // two names take any text
        {19, 0, "7",     true},   // spare
        { 0, 0, "300",   true},   // the empty type has no range
        // clang-format on
    };
    for (const Case& c : kCases)
        EXPECT_EQ(IsWithinEditorRange(c.type, c.parameter, c.shown), c.within)
            << Describe(c.type, c.parameter, std::string(c.shown));
}

TEST(ValueCodecTest, SteppingTheListVisitsEveryValueInOrder)
{
    const std::string_view values[] = {"1.9", "2.1", "2.3", "2.7", "3.1", "3.7", "4.6", "6.2", "9.3", "18.6"};
    constexpr int kExciter = 12;
    constexpr int kFrequency = 1;
    for (std::size_t i = 0; i < std::size(values); ++i) {
        SCOPED_TRACE(Describe(kExciter, kFrequency, std::string(values[i])));
        EXPECT_EQ(DisplayText(kExciter, kFrequency, static_cast<std::uint8_t>(i)), values[i]);
        const Text up = StepText(kExciter, kFrequency, values[i], kUp);
        EXPECT_EQ(up, i + 1 < std::size(values) ? Text{std::string(values[i + 1])} : Text{});
        const Text down = StepText(kExciter, kFrequency, values[i], kDown);
        EXPECT_EQ(down, i > 0 ? Text{std::string(values[i - 1])} : Text{});
    }
}

TEST(ValueCodecTest, ValueTextShowsABlockByTheTypeItsChainPutsThere)
{
    struct Case {
        int chain;
        std::size_t block;
        std::size_t parameter;
        std::uint8_t r;
        std::string_view text;
    };
    const Case cases[] = {
        // clang-format off
        { 1, 5, 0,  20, "2.0"},    // "ROOM  1" "RevT"
        { 1, 3, 0,  20, "200"},    // "DELAY 1" "TIME"
        { 2, 1, 1,  20, "8"},      // " EQ    " "GAIN"
        {10, 1, 0,  20, "0"},      // "PITCH S" "PTCH"
        {13, 4, 0,   4, "40"},     // "S.DLY  " in block E
        {13, 5, 0,   4, "40"},     // and in block F
        { 3, 0, 2,  99, "0"},      // "P.WAH  "
        { 7, 2, 0,   2, "ON "},    // "SP.SIM1" "FAT "
        {15, 4, 2,   0, "LOW"},    // "R.SPK  " "SEL "
        { 6, 5, 0, 255, "255"},    // block F of chain 6 is empty
        {14, 5, 3,  17, "17"},
        { 0, 0, 0,  20, "20"},     // a chain without a row shows the plain number
        {21, 0, 0,  20, "20"},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("chain " + std::to_string(c.chain) + " block " + std::to_string(c.block) +
                     " parameter " + std::to_string(c.parameter + 1));
        EXPECT_EQ(ValueText(c.r, c.chain, c.block, c.parameter), c.text);
    }
}

// A type shows a byte the same way wherever a chain places it.
TEST(ValueCodecTest, EveryPlaceOfATypeShowsTheSameText)
{
    std::array<std::optional<std::pair<int, std::size_t>>, kLastType + 1> firstPlace{};
    for (int chain = kFirstChain; chain <= kLastChain; ++chain) {
        for (std::size_t block = 0; block < kBlockCount; ++block) {
            const EffectType* type = ChainTableLookup(chain, block);
            ASSERT_NE(type, nullptr);
            auto& first = firstPlace[static_cast<std::size_t>(type->typeId)];
            if (!first) first.emplace(chain, block);
            for (std::size_t p = 0; p < kParameters; ++p) {
                for (int b = 0; b < kBytes; ++b) {
                    const auto r = static_cast<std::uint8_t>(b);
                    ASSERT_EQ(ValueText(r, chain, block, p), ValueText(r, first->first, first->second, p))
                        << "chain " << chain << " block " << block << " parameter " << p + 1 << " byte " << b;
                }
            }
        }
    }
}

}  // namespace

}  // namespace orvo
