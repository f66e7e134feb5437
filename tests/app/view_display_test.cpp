// The program view with a dump: browsing with the arrows, and how chain, name and blocks are shown.
#include "app_test_support.h"
#include "resource_ids.h"

#include <gtest/gtest.h>

#include <array>

namespace orvo {

namespace {

constexpr auto kPageDown = QAbstractSlider::SliderPageStepAdd;
// An offset into the whole dump, passed to TestDump::SetByte, whereas kStateByte5 counts from the
// start of a program record.
constexpr std::size_t kChainCharacter = 25;
// Start of the state bytes, which hold two block states each. In a state nibble 0x8 is the off
// flag and the low three bits are the variant, so a low nibble of 0x0B reads as off at variant 3.
constexpr std::size_t kStateByte5 = 5;
constexpr std::size_t kStateByte8 = 8;

class LoadedTest : public EditorTest {
protected:
    // The editor has to be running before a dump can be opened in it. ASSERT_TRUE needs a void
    // function, and a failure leaves this helper, not the test that called it.
    void StartWith(const TestDump& dump)
    {
        StartEditor();
        Open(WriteDump(QStringLiteral("dump.syx"), dump));
        ASSERT_TRUE(Doc().IsLoaded());
    }
    // Reads the labels in block order A to F, so that a test can compare the whole row in a single
    // expectation.
    std::array<QString, 6> Labels()
    {
        std::array<QString, 6> labels;
        for (std::size_t block = 0; block < kBlockIdCount; ++block)
            labels[block] = Text(kBlockNameIds[block]);
        return labels;
    }
    std::array<bool, 6> Boxes()
    {
        std::array<bool, 6> boxes{};
        for (std::size_t block = 0; block < kBlockIdCount; ++block)
            boxes[block] = View().IsDlgButtonChecked(kBlockCheckIds[block]);
        return boxes;
    }
};

TEST_F(LoadedTest, ProgramNumberIsBold)
{
    StartWith(TestDump());
    EXPECT_EQ(View().GetDlgItem(IDC_PROGRAM_NUMBER)->font().weight(), QFont::Bold);
}

struct BrowseCase {
    // The lambda at the instantiation turns this into the end of the test's name, so it must be
    // unique within the suite and hold no spaces or punctuation.
    const char* name;
    std::vector<QAbstractSlider::SliderAction> arrows;
    int shown;
};

// The fixture already brings in the test base class, so the parameter comes from
// WithParamInterface; TestWithParam would add a second test base.
class BrowseTest : public LoadedTest, public ::testing::WithParamInterface<BrowseCase> {};

// Each step loads the program it reaches, and the thumb stands at the number: top for 1, bottom for 100.
TEST_P(BrowseTest, ShowsTheProgramReachedWithTheThumbOnIt)
{
    StartWith(TestDump());
    for (const auto arrow : GetParam().arrows)
        Scroll(arrow);
    const int n = GetParam().shown;
    EXPECT_EQ(View().m_nProgram, n);
    // Padded with zeros to three digits: 2 gives "002", while 100 fills the width by itself.
    EXPECT_EQ(Text(IDC_PROGRAM_NUMBER), QString::asprintf("%03d", n));
    // The default dump names its programs by number, so this proves that the record was loaded
    // too, not just that the counter moved.
    EXPECT_EQ(Text(IDC_PROGRAM_NAME), PaddedName("Prog" + std::to_string(n)));
    EXPECT_EQ(ScrollBar().value(), n);
    EXPECT_EQ(ScrollBar().minimum(), 1);
    EXPECT_EQ(ScrollBar().maximum(), 100);
}

// The number runs in a ring from 1 to 100: down from 1 gives 100, and a second down gives 99. The
// page case first steps to 2, then expects number, name and thumb all still at 2.
INSTANTIATE_TEST_SUITE_P(Arrows, BrowseTest,
                         ::testing::Values(BrowseCase{"UpArrowGivesTheNextProgram", {kUp}, 2},
                                           BrowseCase{"ThreeUpArrows", {kUp, kUp, kUp}, 4},
                                           BrowseCase{"DownArrowFromOneGivesHundred", {kDown}, 100},
                                           BrowseCase{"UpArrowFromHundredGivesOne", {kDown, kUp}, 1},
                                           BrowseCase{"DownArrowFromHundred", {kDown, kDown}, 99},
                                           BrowseCase{
                                               "PageStepsNothingAndPutsTheThumbBack", {kUp, kPageDown}, 2}),
                         [](const auto& row) { return std::string(row.param.name); });

struct ShowCase {
    const char* name;
    int chain;
    Byte chainCharacter;
    std::array<Byte, 4> states;  // record bytes 5 to 8
    // Chains 0, 1, 2 and 20 appear as two digits. In the cases from 21 up, the dump's chain
    // character comes first, followed by the chain minus 128: 21 with 'q' gives 21 - 128 = -107,
    // hence "q-107", and 255 with '#' gives "#127".
    const char* chainText;
    // Capitals stand for a block that is on and small letters for one that is off. A variant
    // without a name gives an empty string, which differs from the four spaces of kBlank.
    std::array<const char*, 6> labels;
    std::array<bool, 6> boxes;
};

class ShowProgramTest : public LoadedTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ShowProgramTest, ShowsChainAndBlocks)
{
    const ShowCase& c = GetParam();
    TestDump dump;
    TestRecord record = TestDump::Record(c.chain, "Name");
    // Overwrites record bytes 5 to 8 and stops right before the name, which starts at byte 9.
    std::copy(c.states.begin(), c.states.end(), record.begin() + kStateByte5);
    dump.SetProgram(1, record);
    dump.SetByte(kChainCharacter, c.chainCharacter);
    // The dump is written to disk and opened here, so the record and the chain character must be
    // in place by now.
    StartWith(dump);
    EXPECT_EQ(Text(IDC_PROGRAM_CHAIN), QString::fromLatin1(c.chainText));
    EXPECT_EQ(Text(IDC_PROGRAM_NAME), PaddedName("Name"));
    std::array<QString, 6> labels;
    for (std::size_t block = 0; block < kBlockIdCount; ++block)
        labels[block] = QString::fromLatin1(c.labels[block]);
    EXPECT_EQ(Labels(), labels);
    EXPECT_EQ(Boxes(), c.boxes);
}

constexpr std::array<bool, 6> kAllOn = {true, true, true, true, true, true};
// Expected for chains without blocks when they are the first program opened, as no earlier program
// has ticked a box.
constexpr std::array<bool, 6> kNone = {false, false, false, false, false, false};
// Four spaces, the width of a block label such as "COMP".
constexpr std::array<const char*, 6> kBlank = {"    ", "    ", "    ", "    ", "    ", "    "};

// Chain 1 keeps F in record slot 7 (high half of byte 8) and chain 2 in slot 6 (low half of byte 8).
INSTANTIATE_TEST_SUITE_P(
    Chains, ShowProgramTest,
    ::testing::Values(ShowCase{"ChainOneAllOn",
                               1,
                               'X',
                               {0, 0, 0, 0},
                               "01",
                               {"COMP", "DST1", "XCIT", "DLY1", "CHO1", "RM 1"},
                               kAllOn},
                      ShowCase{"ChainOneBlockFOffAtVariantOne",
                               1,
                               'X',
                               {0, 0, 0, 0x90},
                               "01",
                               {"COMP", "DST1", "XCIT", "DLY1", "CHO1", "rm 2"},
                               {true, true, true, true, true, false}},
                      ShowCase{"ChainTwoBlocksBAndFOff",
                               2,
                               'X',
                               {0x80, 0, 0, 0x0B},
                               "02",
                               {"COMP", " eq ", "XCIT", "DLY1", "CHO1", "hl 2"},
                               {true, false, true, true, true, false}},
                      ShowCase{"ChainTwentyEmptyBlockF",
                               20,
                               'X',
                               {0, 0, 0, 0x01},
                               "20",
                               {"COMP", "PTCH", "XCIT", "RM 1", "R.SP", "NONE"},
                               kAllOn},
                      ShowCase{"VariantSevenHasNoLabel",
                               1,
                               'X',
                               {0x07, 0, 0, 0},
                               "01",
                               {"", "DST1", "XCIT", "DLY1", "CHO1", "RM 1"},
                               kAllOn},
                      ShowCase{"ChainZero", 0, 'X', {0, 0, 0, 0}, "00", kBlank, kNone},
                      ShowCase{
                          "Chain128ShowsTheCharacterAndZero", 128, 'X', {0, 0, 0, 0}, "X0", kBlank, kNone},
                      // The chain text is a character string: a zero character ends it before the number.
                      ShowCase{"Chain128WithAZeroCharacterIsEmpty", 128, 0, {0, 0, 0, 0}, "", kBlank, kNone},
                      ShowCase{"Chain21WithAZeroCharacterIsEmpty", 21, 0, {0, 0, 0, 0}, "", kBlank, kNone},
                      ShowCase{"Chain21ShowsANegativeNumber", 21, 'q', {0, 0, 0, 0}, "q-107", kBlank, kNone},
                      ShowCase{"Chain255", 255, '#', {0, 0, 0, 0}, "#127", kBlank, kNone}),
    [](const auto& row) { return std::string(row.param.name); });

// A chain without blocks blanks the labels but leaves the boxes as the previous program set them.
TEST_F(LoadedTest, ChainWithoutBlocksLeavesTheCheckBoxes)
{
    TestDump dump;
    TestRecord first = TestDump::Record(2, "First");
    // Bit 0x8 of the low nibble, with variant 0. One box off among ticked ones makes a mixed row,
    // so neither clearing nor ticking the whole row could pass the final comparison.
    first[kStateByte5] = 0x08;  // block A off
    dump.SetProgram(1, first);
    dump.SetProgram(2, TestDump::Record(128, "Second"));
    StartWith(dump);
    const std::array<bool, 6> before = Boxes();
    // Without this starting pattern the later comparison would prove little. The extra parentheses
    // keep the commas inside the braces from splitting the macro's arguments.
    ASSERT_EQ(before, (std::array<bool, 6>{false, true, true, true, true, true}));
    Scroll(kUp);
    // Confirms that the step reached program 2; otherwise unchanged boxes would mean nothing.
    EXPECT_EQ(Text(IDC_PROGRAM_NAME), PaddedName("Second"));
    EXPECT_EQ(Labels()[0], QStringLiteral("    "));
    EXPECT_EQ(Boxes(), before);
}

struct NameCase {
    const char* name;
    std::array<Byte, 7> bytes;
    // A QString, not a Latin-1 literal like the labels above, because the euro sign lies outside
    // Latin-1.
    QString shown;
};

class NameTest : public LoadedTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameTest, ShowsTheNameUpToItsFirstZeroByte)
{
    TestDump dump;
    TestRecord record = TestDump::Record(1, "");
    // The name fills bytes 9 to 15 with no room for a terminator, so seven letters must show in
    // full without one.
    std::copy(GetParam().bytes.begin(), GetParam().bytes.end(), record.begin() + 9);
    dump.SetProgram(1, record);
    StartWith(dump);
    // Compared without PaddedName, since the cases spell out their own trailing spaces and a name
    // cut at a zero byte gets no padding.
    EXPECT_EQ(Text(IDC_PROGRAM_NAME), GetParam().shown);
}

// In "EndsAtZero" the zero in third place hides the letters after it, leaving "AB"; a zero in
// first place leaves nothing. In Windows-1252 byte 0xE9 is an accented e and 0x80 the euro sign,
// where Latin-1 would give a control character for 0x80.
INSTANTIATE_TEST_SUITE_P(
    Names, NameTest,
    ::testing::Values(
        NameCase{"SevenLetters", {'A', 'B', 'C', 'D', 'E', 'F', 'G'}, "ABCDEFG"},
        NameCase{"EndsAtZero", {'A', 'B', 0, 'C', 'D', 'E', 'F'}, "AB"},
        NameCase{"Empty", {0, 'A', 'B', 'C', 'D', 'E', 'F'}, ""},
        NameCase{"Windows1252", {'C', 'a', 'f', 0xE9, 0x80, ' ', ' '}, QStringLiteral(u"Caf\u00E9\u20AC  ")}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace

}  // namespace orvo
