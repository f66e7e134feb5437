// The program editing dialogs as a listener hears them, through the toolkit's accessibility interface: each
// control named for what it steps, described by the value the screen shows, following every step.
#include "edit_params_fixture.h"
#include "save_effect_dlg.h"
#include "threshold_dlg.h"
#include "volume_dlg.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace orvo {

namespace editor_test {
namespace {

QAccessibleInterface* Accessible(const CDialog& dialog, int id)
{
    return QAccessible::queryAccessibleInterface(dialog.GetDlgItem(id));
}

QString NameOf(const CDialog& dialog, int id)
{
    return Accessible(dialog, id)->text(QAccessible::Name);
}

QString DescriptionOf(const CDialog& dialog, int id)
{
    return Accessible(dialog, id)->text(QAccessible::Description);
}

// Each block button says its block and the caption it shows, in the case of its state.
TEST(EditorListenerTest, BlockButtonsSayTheirBlockAndFollowStateAndVariant)
{
    Program p = MakeProgram(1);
    SetState(p, 5, 0, false);
    QStringList names;
    RunEditor(p, [&names](CDialog& d) {
        for (const int id : kBlockButtons)
            names << NameOf(d, id);
        Click(d, kBlockButtons[5]);
        Click(d, kVariantUp);
        names << NameOf(d, kBlockButtons[5]) << Text(d, kBlockButtons[5]);
        Click(d, kOnOff);
        names << NameOf(d, kBlockButtons[5]);
    });
    EXPECT_EQ(names,
              (QStringList{"Block A, COMP", "Block B, DST1", "Block C, XCIT", "Block D, DLY1",
                           "Block E, CHO1", "Block F, RM 1", "Block F, RM 2", "RM 2", "Block F, rm 2"}));
}

// A parameter's bar is named by the parameter and described by its value, through steps and block changes.
TEST(EditorListenerTest, ParameterBarsCarryTheNameAndTheShownValue)
{
    Program p = MakeProgram(1);
    SetParams(p, 0, {12, 10, 30, 0, 0, 0});
    RunEditor(p, [](CDialog& d) {
        for (std::size_t column = 0; column < kScrollBars.size(); ++column) {
            const QString shownName = Text(d, kNameTexts[column]).trimmed();
            EXPECT_EQ(NameOf(d, kScrollBars[column]),
                      shownName.isEmpty() ? QStringLiteral("Parameter %1").arg(column + 1) : shownName);
            EXPECT_EQ(DescriptionOf(d, kScrollBars[column]), Text(d, kValueTexts[column]).trimmed());
            EXPECT_EQ(Accessible(d, kScrollBars[column])->valueInterface(), nullptr);  // no 0 of 0 to 1
        }
        const QString before = Text(d, kValueTexts[0]);
        d.Dispatch(kScrollBars[0], Notify::LineUp);
        ASSERT_NE(Text(d, kValueTexts[0]), before);
        EXPECT_EQ(DescriptionOf(d, kScrollBars[0]), Text(d, kValueTexts[0]).trimmed());
        Click(d, kBlockButtons[3]);
        EXPECT_EQ(NameOf(d, kScrollBars[0]), Text(d, kNameTexts[0]).trimmed());
        EXPECT_EQ(DescriptionOf(d, kScrollBars[0]), Text(d, kValueTexts[0]).trimmed());
    });
}

bool InTree(const CDialog& dialog, int id)
{
    QAccessibleInterface* editor = QAccessible::queryAccessibleInterface(dialog.GetDlgItem(id)->parent());
    return editor->indexOfChild(Accessible(dialog, id)) >= 0;
}

// The name static of a parameter the effect does not use shows blanks over the frame's line: it stays so on
// the screen and is left out of the tree, through block changes.
TEST(EditorListenerTest, NamesOfUnusedParametersAreLeftOutOfTheTree)
{
    Program p = MakeProgram(1);
    RunEditor(p, [](CDialog& d) {
        int unused = 0;
        for (const int block : kBlockButtons) {
            Click(d, block);
            for (const int id : kNameTexts) {
                const bool blank = Text(d, id).trimmed().isEmpty();
                unused += blank ? 1 : 0;
                EXPECT_EQ(InTree(d, id), !blank) << "static " << id << " " << Text(d, id).toStdString();
                EXPECT_TRUE(d.GetDlgItem(id)->isVisibleTo(&d));
            }
        }
        EXPECT_GT(unused, 0);  // the blocks of the program leave some parameters unused
    });
}

TEST(EditorListenerTest, ChainAndVariantButtonsAreDescribedByWhatTheyStep)
{
    Program p = MakeProgram(1);
    RunEditor(p, [](CDialog& d) {
        EXPECT_EQ(NameOf(d, kChainDown), QStringLiteral("Previous chain"));
        EXPECT_EQ(NameOf(d, kChainUp), QStringLiteral("Next chain"));
        EXPECT_EQ(DescriptionOf(d, kChainUp), QStringLiteral("01"));
        EXPECT_EQ(NameOf(d, kVariantUp), QStringLiteral("Next variant"));
        EXPECT_EQ(NameOf(d, kVariantDown), QStringLiteral("Previous variant"));
        EXPECT_EQ(DescriptionOf(d, kVariantDown), Text(d, kVariantText).trimmed());
        Click(d, kChainUp);
        EXPECT_EQ(DescriptionOf(d, kChainDown), QStringLiteral("02"));
        Click(d, kOnOff);
        EXPECT_EQ(DescriptionOf(d, kVariantUp), Text(d, kVariantText).trimmed());
        EXPECT_EQ(NameOf(d, kOnOff), QStringLiteral("On / Off"));
    });
}

TEST(EditorListenerTest, TheNameFieldIsNamedAndLabelledByItsLabel)
{
    RunEditor(MakeProgram(1), [](CDialog& d) {
        EXPECT_EQ(NameOf(d, kNameField), QStringLiteral("Program name"));
        const auto labels = Accessible(d, kNameField)->relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels.first().first->text(QAccessible::Name), QStringLiteral("Program name"));
    });
}

struct NumberCase {
    std::string name;
    std::function<std::unique_ptr<CNumberStepDlg>()> make;
    int minus;
    int plus;
    const char* minusName;
    const char* plusName;
    int start;
    const char* shownAfterPlus;
};

class NumberListenerTest : public testing::TestWithParam<NumberCase> {};

// "-" and "+" say what they step, and both are described by the number shown, after every press.
TEST_P(NumberListenerTest, StepButtonsSayWhatTheyStepAndTheNumber)
{
    const NumberCase& c = GetParam();
    std::unique_ptr<CNumberStepDlg> dialog = c.make();
    dialog->m_nValue = c.start;
    QStringList heard;
    const SeamGuard guard = InstallDialogAnswerer([&heard, &c](CDialog& open) {
        heard << NameOf(open, c.minus) << NameOf(open, c.plus);
        Click(open, c.plus);
        heard << DescriptionOf(open, c.minus) << DescriptionOf(open, c.plus);
        return IDCANCEL;
    });
    dialog->DoModal();
    EXPECT_EQ(heard, (QStringList{c.minusName, c.plusName, c.shownAfterPlus, c.shownAfterPlus}));
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, NumberListenerTest,
    testing::Values(NumberCase{"Volume", [] { return std::make_unique<CVolumeDlg>(); }, 1057, 1056,
                               "Volume down", "Volume up", 10, "01"},
                    NumberCase{"Threshold", [] { return std::make_unique<CThresholdDlg>(); }, 1059, 1060,
                               "Noise threshold down", "Noise threshold up", 4, "05"},
                    NumberCase{"SaveEffect", [] { return std::make_unique<CSaveEffectDlg>(); }, 1061, 1062,
                               "Program number down", "Program number up", 100, "001"}),
    [](const testing::TestParamInfo<NumberCase>& row) { return row.param.name; });

}  // namespace
}  // namespace editor_test

}  // namespace orvo
