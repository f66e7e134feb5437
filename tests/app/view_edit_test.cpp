// The program view's edit cycle: block states and variants, the small dialogs, storing and the question on
// leaving.
#include "app_test_support.h"
#include "edit_params_dlg.h"
#include "program_layout.h"
#include "resource_ids.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <gtest/gtest.h>

namespace orvo {

namespace {

constexpr std::size_t kThreshold = 3;
constexpr const char* kQuestion = "Program parameters changed.\n\nDo you whish to save them?";
constexpr int kVariantBits = 0x07;  // of a block's state nibble

// The arrow a scroll bar keeps repeating while it is held; the toolkit keeps that accessor protected.
struct RepeatingAction : QScrollBar {
    static SliderAction Of(const QAbstractSlider& bar) { return (bar.*(&RepeatingAction::repeatAction))(); }
};

class EditTest : public EditorTest {
protected:
    void StartWith(const TestDump& dump)
    {
        StartEditor();
        m_dumpPath = WriteDump(QStringLiteral("dump.syx"), dump);
        Open(m_dumpPath);
        ASSERT_TRUE(Doc().IsLoaded());
    }
    int Variant(std::size_t block) { return View().m_work.StateOf(block).variant; }
    TestRecord ImageProgram(int n)
    {
        const auto record = ProgramRecordAt(Doc().Image(), n);
        TestRecord copy{};
        std::copy(record.begin(), record.end(), copy.begin());
        return copy;
    }
    // The volume dialog: "+" once, then OK.
    void ChangeVolume()
    {
        Answer(IDD_VOLUME, [](CDialog& d) { return Press(d, IDC_VOLUME_PLUS), Press(d, IDOK); });
        Click(IDC_VOLUME);
    }

    QString m_dumpPath;
};

struct OpenCase {
    const char* name;
    int button;
    int dialog;
};

class ButtonOpensTest : public EditTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(ButtonOpensTest, OpensItsDialogWithADump)
{
    StartWith(TestDump());
    Click(GetParam().button);
    EXPECT_EQ(m_dialogsOpened, std::vector<int>{GetParam().dialog});
}

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonOpensTest,
                         ::testing::Values(OpenCase{"SaveEffect", IDC_SAVE_EFFECT, IDD_SAVE_EFFECT},
                                           OpenCase{"EditParameters", IDC_EDIT_PARAMETERS, IDD_EDIT_PARAMS},
                                           OpenCase{"Volume", IDC_VOLUME, IDD_VOLUME},
                                           OpenCase{"Threshold", IDC_THRESHOLD, IDD_THRESHOLD},
                                           OpenCase{"Cut", IDC_CUT, IDD_CUT_PROGRAMS},
                                           OpenCase{"Paste", IDC_PASTE, IDD_PASTE_PROGRAMS},
                                           OpenCase{"MemoryDump", IDC_MEMORY_DUMP, IDD_HEX_DUMP}),
                         [](const auto& row) { return std::string(row.param.name); });

struct OffFlagCase {
    const char* name;
    int chain;
    std::size_t block;
    std::size_t recordByte;  // where the chain's layout keeps the block's state in the record
    Byte offBit;
    const char* onLabel;
};

class OffFlagTest : public EditTest, public ::testing::WithParamInterface<OffFlagCase> {};

// The box flips the label's case and the block's state; storing writes the off flag where the layout keeps
// it.
TEST_P(OffFlagTest, ToggleFlipsCaseAndStoringWritesTheFlag)
{
    const OffFlagCase& c = GetParam();
    TestDump dump;
    dump.SetProgram(1, TestDump::Record(c.chain, "Toggle"));
    StartWith(dump);
    const int box = kBlockCheckIds[c.block];
    const int label = kBlockNameIds[c.block];
    ASSERT_EQ(Text(label), QString::fromLatin1(c.onLabel));
    Click(box);
    EXPECT_EQ(Text(label), QString::fromLatin1(c.onLabel).toLower());
    EXPECT_FALSE(View().IsDlgButtonChecked(box));
    EXPECT_TRUE(View().m_bModified);
    Answer(IDD_SAVE_EFFECT, [](CDialog& d) { return Press(d, IDOK); });
    Click(IDC_SAVE_EFFECT);
    EXPECT_EQ(ImageProgram(1)[c.recordByte], dump.Program(1)[c.recordByte] | c.offBit);
    Click(box);
    EXPECT_EQ(Text(label), QString::fromLatin1(c.onLabel));
    EXPECT_TRUE(View().IsDlgButtonChecked(box));
}

INSTANTIATE_TEST_SUITE_P(Layouts, OffFlagTest,
                         ::testing::Values(OffFlagCase{"StandardChainBlockF", 2, 5, 8, 0x08, "RM 1"},
                                           OffFlagCase{"UpperChainBlockF", 1, 5, 8, 0x80, "RM 1"},
                                           OffFlagCase{"UpperChainBlockC", 1, 2, 7, 0x08, "XCIT"},
                                           OffFlagCase{"CompactChainBlockF", 16, 5, 7, 0x80, "RM 1"},
                                           OffFlagCase{"StandardChainBlockB", 2, 1, 5, 0x80, " EQ "}),
                         [](const auto& row) { return std::string(row.param.name); });

struct VariantCase {
    const char* name;
    std::size_t block;  // of chain 2: A is a compressor with one variant, F a reverb with six
    Byte state;         // the block's state nibble in the record
    int button;         // 0 for "+", 1 for "-"
    int variant;        // after the click
    const char* label;
};

class VariantTest : public EditTest, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(VariantTest, StepsWithinTheNamedVariants)
{
    const VariantCase& c = GetParam();
    TestDump dump;
    TestRecord record = TestDump::Record(2, "Steps");
    record[kWorkBlocks[c.block].stateByte] = c.state;  // chain 2 keeps A and F at their working places
    dump.SetProgram(1, record);
    StartWith(dump);
    const bool boxBefore = View().IsDlgButtonChecked(kBlockCheckIds[c.block]);
    Click(c.button == 0 ? kBlockNextIds[c.block] : kBlockPrevIds[c.block]);
    EXPECT_EQ(Variant(c.block), c.variant);
    EXPECT_EQ(Text(kBlockNameIds[c.block]), QString::fromLatin1(c.label));
    EXPECT_EQ(View().IsDlgButtonChecked(kBlockCheckIds[c.block]), boxBefore);
    // Only a step that is made marks the program changed.
    EXPECT_EQ(View().m_bModified, c.variant != (c.state & kVariantBits));
}

INSTANTIATE_TEST_SUITE_P(Limits, VariantTest,
                         ::testing::Values(VariantCase{"PlusStepsUp", 5, 0x02, 0, 3, "HL 2"},
                                           VariantCase{"PlusStopsAtTheLastNamed", 5, 0x05, 0, 5, "PL 2"},
                                           VariantCase{"PlusLeavesAnUnnamedVariantSix", 5, 0x06, 0, 6, ""},
                                           VariantCase{"PlusStaysOnASingleVariantType", 0, 0x00, 0, 0,
                                                       "COMP"},
                                           VariantCase{"MinusStepsDown", 5, 0x03, 1, 2, "HL 1"},
                                           VariantCase{"MinusStopsAtZero", 5, 0x00, 1, 0, "RM 1"},
                                           VariantCase{"MinusLeavesVariantSeven", 0, 0x07, 1, 6, ""},
                                           VariantCase{"OffBlockShowsSmallLetters", 5, 0x09, 0, 2, "hl 1"}),
                         [](const auto& row) { return std::string(row.param.name); });

// Chain 128 has no blocks: the editor and the variant buttons do nothing.
TEST_F(EditTest, ChainWithoutBlocksOffersNoBlockEditing)
{
    TestDump dump;
    dump.SetProgram(1, TestDump::Record(128, "NoChain"));
    StartWith(dump);
    const WorkProgram before = View().m_work;
    Click(IDC_EDIT_PARAMETERS);
    for (std::size_t block = 0; block < kBlockIdCount; ++block) {
        Click(kBlockNextIds[block]);
        Click(kBlockPrevIds[block]);
    }
    EXPECT_TRUE(m_dialogsOpened.empty());
    EXPECT_EQ(View().m_work.bytes, before.bytes);
    EXPECT_EQ(Text(IDC_BLOCK_NAME_A), QStringLiteral("    "));
}

// A chain byte without a record layout cannot be packed: storing writes no byte, yet takes the number and
// clears the mark, so that leaving the program asks nothing.
TEST_F(EditTest, StoringAChainWithoutLayoutWritesNothingButTakesTheNumber)
{
    TestDump dump;
    dump.SetProgram(1, TestDump::Record(128, "NoChain"));
    StartWith(dump);
    const DumpImage before = Doc().Image();
    ChangeVolume();
    Answer(IDD_SAVE_EFFECT, [](CDialog& d) { return Press(d, IDC_SAVE_PLUS, 2), Press(d, IDOK); });
    Click(IDC_SAVE_EFFECT);
    EXPECT_EQ(Doc().Image().bytes, before.bytes);
    EXPECT_EQ(View().m_nProgram, 3);
    EXPECT_EQ(Text(IDC_PROGRAM_NUMBER), QStringLiteral("003"));
    EXPECT_FALSE(View().m_bModified);
    Scroll(kUp);
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(View().m_nProgram, 4);
}

// "-" from program 1 wraps to 100, the last program a store may take, not a cancel.
TEST_F(EditTest, StoringUnderProgram100TakesThatNumber)
{
    StartWith(TestDump());
    ChangeVolume();
    Answer(IDD_SAVE_EFFECT, [](CDialog& d) { return Press(d, IDC_SAVE_MINUS), Press(d, IDOK); });
    Click(IDC_SAVE_EFFECT);
    EXPECT_EQ(View().m_nProgram, 100);
    EXPECT_EQ(ImageProgram(100), View().m_work.bytes);
    EXPECT_FALSE(View().m_bModified);
}

// The thumb, which a listener hears as the bar's value, follows a store under another number as the number
// on the screen does; before, it stayed at the old number until the next arrow.
TEST_F(EditTest, StoringUnderAnotherNumberMovesTheThumb)
{
    StartWith(TestDump());
    Scroll(kUp);
    ASSERT_EQ(ScrollBar().value(), 2);
    Answer(IDD_SAVE_EFFECT, [](CDialog& d) { return Press(d, IDC_SAVE_PLUS, 3), Press(d, IDOK); });
    Click(IDC_SAVE_EFFECT);
    EXPECT_EQ(Text(IDC_PROGRAM_NUMBER), QStringLiteral("005"));
    EXPECT_EQ(ScrollBar().value(), 5);
    Scroll(kUp);
    EXPECT_EQ(ScrollBar().value(), 6);
}

struct ByteDialogCase {
    const char* name;
    int button;
    int dialog;
    int plus;
    std::size_t offset;
    Byte start;
    Byte after;  // the dialog's "+" wraps above 10 to 1
};

class ByteDialogTest : public EditTest, public ::testing::WithParamInterface<ByteDialogCase> {};

TEST_P(ByteDialogTest, OkWritesTheValueAndMarksTheProgram)
{
    const ByteDialogCase& c = GetParam();
    TestDump dump;
    TestRecord record = TestDump::Record(1, "Bytes");
    record[c.offset] = c.start;
    dump.SetProgram(1, record);
    StartWith(dump);
    const int plus = c.plus;
    Answer(c.dialog, [plus](CDialog& d) { return Press(d, plus), Press(d, IDOK); });
    Click(c.button);
    EXPECT_EQ(View().m_work.bytes[c.offset], c.after);
    EXPECT_TRUE(View().m_bModified);
    EXPECT_EQ(ImageProgram(1), record);  // only the working copy changes
}

TEST_P(ByteDialogTest, CancelChangesNothing)
{
    const ByteDialogCase& c = GetParam();
    StartWith(TestDump());
    const WorkProgram before = View().m_work;
    const int plus = c.plus;
    Answer(c.dialog, [plus](CDialog& d) { return Press(d, plus, 3), Press(d, IDCANCEL); });
    Click(c.button);
    EXPECT_EQ(View().m_work.bytes, before.bytes);
    EXPECT_FALSE(View().m_bModified);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, ByteDialogTest,
                         ::testing::Values(ByteDialogCase{"Volume", IDC_VOLUME, IDD_VOLUME, IDC_VOLUME_PLUS,
                                                          kVolume, 5, 6},
                                           ByteDialogCase{"VolumeAboveTheRange", IDC_VOLUME, IDD_VOLUME,
                                                          IDC_VOLUME_PLUS, kVolume, 200, 1},
                                           ByteDialogCase{"Threshold", IDC_THRESHOLD, IDD_THRESHOLD,
                                                          IDC_THRESHOLD_PLUS, kThreshold, 10, 1}),
                         [](const auto& row) { return std::string(row.param.name); });

// The editor gets a copy of the working copy; OK puts its bytes back and marks the program.
TEST_F(EditTest, EditParametersOkReplacesTheWorkingCopy)
{
    StartWith(TestDump());
    const WorkProgram before = View().m_work;
    std::array<Byte, kProgramSize> given{};
    std::array<Byte, kProgramSize> returned{};
    Answer(IDD_EDIT_PARAMS, [&given, &returned](CDialog& d) {
        auto& editor = dynamic_cast<CEditParamsDlg&>(d);
        given = editor.m_program.bytes;
        d.Dispatch(IDC_PARAM_SCROLL_1, Notify::LineUp);
        Press(d, IDOK);
        returned = editor.m_program.bytes;
        return IDOK;
    });
    Click(IDC_EDIT_PARAMETERS);
    EXPECT_EQ(given, before.bytes);
    EXPECT_EQ(View().m_work.bytes, returned);
    EXPECT_NE(View().m_work.Parameter(0, 0), before.Parameter(0, 0));
    EXPECT_TRUE(View().m_bModified);
}

// The view shows the copy it takes back: the chain the editor stepped to, not the old one.
TEST_F(EditTest, EditParametersOkShowsTheNewChain)
{
    StartWith(TestDump());
    ASSERT_EQ(Text(IDC_PROGRAM_CHAIN), QStringLiteral("01"));
    Answer(IDD_EDIT_PARAMS, [](CDialog& d) { return Press(d, IDC_CHAIN_UP), Press(d, IDOK); });
    Click(IDC_EDIT_PARAMETERS);
    EXPECT_EQ(Text(IDC_PROGRAM_CHAIN), QStringLiteral("02"));
}

TEST_F(EditTest, EditParametersCancelKeepsTheWorkingCopy)
{
    StartWith(TestDump());
    const WorkProgram before = View().m_work;
    Answer(IDD_EDIT_PARAMS, [](CDialog& d) {
        d.Dispatch(IDC_PARAM_SCROLL_1, Notify::LineUp);
        return Press(d, IDCANCEL);
    });
    Click(IDC_EDIT_PARAMETERS);
    EXPECT_FALSE(View().m_bModified);
    EXPECT_EQ(View().m_work.bytes, before.bytes);
}

TEST_F(EditTest, LeavingAChangedProgramAsksInAWarningBox)
{
    StartWith(TestDump());
    ChangeVolume();
    AnswerMessages({IDNO});
    Scroll(kUp);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].text, QString::fromLatin1(kQuestion));
    EXPECT_EQ(m_messages[0].caption, QStringLiteral("A3 System Exclusive  Editor"));
    EXPECT_EQ(m_messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(m_messages[0].icon, MessageIcon::Warning);
}

// A held arrow must not go on stepping while the question is open: its repeat has ended when the box shows.
TEST_F(EditTest, HeldArrowStopsRepeatingWhileTheQuestionIsOpen)
{
    StartWith(TestDump());
    ChangeVolume();
    std::vector<QAbstractSlider::SliderAction> repeating;
    QScrollBar& bar = ScrollBar();
    const SeamGuard guard = InstallMessageBoxAnswerer([&repeating, &bar](const MessageBoxRequest&) {
        repeating.push_back(RepeatingAction::Of(bar));
        return IDNO;
    });
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = Qt::Vertical;
    option.subControls = QStyle::SC_All;
    const QPoint upArrow =
        bar.style()
            ->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSubLine, &bar)
            .center();
    QMouseEvent press(QEvent::MouseButtonPress, upArrow, bar.mapToGlobal(upArrow), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&bar, &press);
    EXPECT_EQ(repeating, std::vector<QAbstractSlider::SliderAction>{QAbstractSlider::SliderNoAction});
    EXPECT_EQ(View().m_nProgram, 2);
}

// Yes, then Cancel in the store dialog: the program stays, changed and marked.
TEST_F(EditTest, YesThenCancelKeepsTheProgramAndTheMark)
{
    StartWith(TestDump());
    ChangeVolume();
    const WorkProgram changed = View().m_work;
    AnswerMessages({IDYES});
    Answer(IDD_SAVE_EFFECT, [](CDialog& d) { return Press(d, IDCANCEL); });
    Scroll(kUp);
    EXPECT_EQ(View().m_nProgram, 1);
    EXPECT_EQ(Text(IDC_PROGRAM_NUMBER), QStringLiteral("001"));
    EXPECT_EQ(ScrollBar().value(), 1);
    EXPECT_TRUE(View().m_bModified);
    EXPECT_EQ(View().m_work.bytes, changed.bytes);
    EXPECT_EQ(ImageProgram(1), TestDump().Program(1));
}

// No: the change is dropped and the next program is shown.
TEST_F(EditTest, NoDropsTheChangeAndSteps)
{
    const TestDump dump;
    StartWith(dump);
    ChangeVolume();
    AnswerMessages({IDNO});
    Scroll(kUp);
    EXPECT_EQ(View().m_nProgram, 2);
    EXPECT_FALSE(View().m_bModified);
    EXPECT_EQ(View().m_work.bytes[kVolume], dump.Program(2)[kVolume]);
    EXPECT_EQ(ImageProgram(1), dump.Program(1));
    EXPECT_TRUE(std::find(m_dialogsOpened.begin(), m_dialogsOpened.end(), IDD_SAVE_EFFECT) ==
                m_dialogsOpened.end());
}

// On program 5: Yes and 10 in the store dialog write program 10, and the step goes on from there to 11.
TEST_F(EditTest, StoringUnderAnotherNumberStepsFromThatNumber)
{
    const TestDump dump;
    StartWith(dump);
    for (int i = 0; i < 4; ++i)
        Scroll(kUp);
    ASSERT_EQ(View().m_nProgram, 5);
    ChangeVolume();
    const WorkProgram changed = View().m_work;
    AnswerMessages({IDYES});
    Answer(IDD_SAVE_EFFECT, [](CDialog& d) { return Press(d, IDC_SAVE_PLUS, 5), Press(d, IDOK); });
    Scroll(kUp);
    EXPECT_EQ(ImageProgram(10), changed.bytes);
    EXPECT_EQ(ImageProgram(5), dump.Program(5));
    EXPECT_EQ(View().m_nProgram, 11);
    EXPECT_EQ(Text(IDC_PROGRAM_NAME), PaddedName("Prog11"));
    EXPECT_FALSE(View().m_bModified);
}

struct BlockEditCase {
    const char* name;
    std::vector<int> clicks;  // on the form, before the up arrow
};

class BlockEditTest : public EditTest, public ::testing::WithParamInterface<BlockEditCase> {};

// Block switches and variant steps are edits like any other: stepping on asks first, and No drops them.
// Before, the mark stayed clear, and switching block A off, stepping up and back gave block A on again.
TEST_P(BlockEditTest, SteppingOnAsksAndNoDropsTheEdit)
{
    const TestDump dump;
    StartWith(dump);
    for (const int id : GetParam().clicks)
        Click(id);
    EXPECT_TRUE(View().m_bModified);
    AnswerMessages({IDNO});
    Scroll(kUp);
    ASSERT_EQ(m_messages.size(), 1U);
    EXPECT_EQ(m_messages[0].text, QString::fromLatin1(kQuestion));
    EXPECT_EQ(View().m_nProgram, 2);
    Scroll(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(m_messages.size(), 1U);
    EXPECT_EQ(View().m_work.bytes, dump.Program(1));
}

// Block F of the test chain is a reverb with several named variants; stepping up and back down leaves the
// mark set.
INSTANTIATE_TEST_SUITE_P(
    Edits, BlockEditTest,
    ::testing::Values(BlockEditCase{"BlockSwitchedOff", {IDC_BLOCK_CHECK_A}},
                      BlockEditCase{"BlockSwitchedOffAndOn", {IDC_BLOCK_CHECK_A, IDC_BLOCK_CHECK_A}},
                      BlockEditCase{"VariantSteppedUp", {kBlockNextIds[5]}},
                      BlockEditCase{"VariantSteppedUpAndBack", {kBlockNextIds[5], kBlockPrevIds[5]}}),
    [](const auto& row) { return std::string(row.param.name); });

// Yes keeps a block switched off: it is stored, and the program reads back with block A off.
TEST_F(EditTest, SwitchedOffBlockIsStoredOnYes)
{
    StartWith(TestDump());
    Click(IDC_BLOCK_CHECK_A);
    const WorkProgram changed = View().m_work;
    AnswerMessages({IDYES});
    Answer(IDD_SAVE_EFFECT, [](CDialog& d) { return Press(d, IDOK); });
    Scroll(kUp);
    Scroll(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(View().m_work.bytes, changed.bytes);
    EXPECT_FALSE(View().IsDlgButtonChecked(IDC_BLOCK_CHECK_A));
}

}  // namespace

}  // namespace orvo
