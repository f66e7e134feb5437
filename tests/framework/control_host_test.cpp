// Tests of the control host: notifications reach their table rows, and controls are reached by id.
#include "control_host.h"
#include "sample_dialog.h"
#include "test_seams.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace orvo {

namespace {

// Acts on the dialog while it is open, shown the one way a dialog is shown: its modal run.
void WhileOpen(CSampleDlg& dialog, const std::function<void()>& act)
{
    const SeamGuard guard = InstallDialogAnswerer([&act](CDialog&) {
        act();
        return IDCANCEL;
    });
    dialog.DoModal();
}

struct NotifyCase {
    std::string name;
    std::function<void(CSampleDlg&)> act;  // what a user does to a widget
    int id;
    Notify code;
};

class WidgetNotifyTest : public testing::TestWithParam<NotifyCase> {};

TEST_P(WidgetNotifyTest, ReachesTheHandlerOfItsRow)
{
    CSampleDlg dialog;
    WhileOpen(dialog, [&dialog]() { GetParam().act(dialog); });
    ASSERT_EQ(dialog.m_events.size(), 1u);
    EXPECT_EQ(dialog.m_events[0].first, GetParam().id);
    EXPECT_EQ(dialog.m_events[0].second, GetParam().code);
}

QScrollBar* Bar(CSampleDlg& dialog)
{
    return qobject_cast<QScrollBar*>(dialog.GetDlgItem(kScrollId));
}

void DoubleClickFirstItem(CSampleDlg& dialog)
{
    dialog.GetListBox(kListId).AddString(QStringLiteral("one"));
    auto* list = qobject_cast<QListWidget*>(dialog.GetDlgItem(kListId));
    const QPoint centre = list->visualItemRect(list->item(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      centre);  // a double-click's first press
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
}

INSTANTIATE_TEST_SUITE_P(
    Widgets, WidgetNotifyTest,
    testing::Values(
        NotifyCase{"ManualCheckBoxClick",
                   [](CSampleDlg& d) { qobject_cast<QCheckBox*>(d.GetDlgItem(kManualCheckId))->click(); },
                   kManualCheckId, Notify::Clicked},
        NotifyCase{"EditTyping", [](CSampleDlg& d) { QTest::keyClick(d.GetDlgItem(kEditId), Qt::Key_A); },
                   kEditId, Notify::TextChanged},
        NotifyCase{"ListDoubleClick", DoubleClickFirstItem, kListId, Notify::DoubleClicked},
        NotifyCase{"UpArrow",
                   [](CSampleDlg& d) { Bar(d)->triggerAction(QAbstractSlider::SliderSingleStepSub); },
                   kScrollId, Notify::LineUp},
        NotifyCase{"DownArrow",
                   [](CSampleDlg& d) { Bar(d)->triggerAction(QAbstractSlider::SliderSingleStepAdd); },
                   kScrollId, Notify::LineDown},
        NotifyCase{"PageDown",
                   [](CSampleDlg& d) { Bar(d)->triggerAction(QAbstractSlider::SliderPageStepAdd); },
                   kScrollId, Notify::OtherScroll},
        NotifyCase{"ThumbMove", [](CSampleDlg& d) { Bar(d)->triggerAction(QAbstractSlider::SliderMove); },
                   kScrollId, Notify::OtherScroll}),
    [](const testing::TestParamInfo<NotifyCase>& row) { return row.param.name; });

TEST(ControlHostTest, DispatchRunsTheRowForTheIdAndCodeOnly)
{
    CSampleDlg dialog;
    EXPECT_TRUE(dialog.Dispatch(kPlusId, Notify::Clicked));
    EXPECT_FALSE(dialog.Dispatch(kPlusId, Notify::DoubleClicked));  // same id, other notification: no row
    EXPECT_FALSE(dialog.Dispatch(kLabelId, Notify::Clicked));       // no row for this id
    EXPECT_EQ(dialog.m_nPlus, 1);
}

TEST(ControlHostTest, ClickingAButtonRunsItsHandler)
{
    CSampleDlg dialog;
    WhileOpen(dialog, [&dialog]() {
        auto* plus = qobject_cast<QPushButton*>(dialog.GetDlgItem(kPlusId));
        QTest::mouseClick(plus, Qt::LeftButton, Qt::NoModifier, plus->rect().center());
    });
    EXPECT_EQ(dialog.m_nPlus, 1);
}

struct CheckCase {
    std::string name;
    int id;
    int clicks;
    bool checkedAfter;
};

class CheckBoxStateTest : public testing::TestWithParam<CheckCase> {};

// A not-automatic check box must not change by itself: the handler decides its state.
TEST_P(CheckBoxStateTest, FollowsItsStyle)
{
    CSampleDlg dialog;
    WhileOpen(dialog, [&dialog]() {
        auto* box = qobject_cast<QCheckBox*>(dialog.GetDlgItem(GetParam().id));
        for (int i = 0; i < GetParam().clicks; ++i)
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
    });
    EXPECT_EQ(dialog.IsDlgButtonChecked(GetParam().id), GetParam().checkedAfter);
}

INSTANTIATE_TEST_SUITE_P(Styles, CheckBoxStateTest,
                         testing::Values(CheckCase{"ManualStaysClear", kManualCheckId, 1, false},
                                         CheckCase{"ManualStaysClearTwice", kManualCheckId, 2, false},
                                         CheckCase{"AutomaticTicks", kAutoCheckId, 1, true},
                                         CheckCase{"AutomaticClearsAgain", kAutoCheckId, 2, false}),
                         [](const testing::TestParamInfo<CheckCase>& row) { return row.param.name; });

TEST(ControlHostTest, ManualCheckBoxTakesTheStateTheHandlerSets)
{
    CSampleDlg dialog;
    dialog.CheckDlgButton(kManualCheckId, true);
    qobject_cast<QCheckBox*>(dialog.GetDlgItem(kManualCheckId))->click();
    EXPECT_TRUE(dialog.IsDlgButtonChecked(kManualCheckId));
    dialog.CheckDlgButton(kManualCheckId, false);
    EXPECT_FALSE(dialog.IsDlgButtonChecked(kManualCheckId));
}

// The checked one of several automatic radio buttons refuses to be unchecked unless the host lets it.
TEST(ControlHostTest, CheckDlgButtonClearsAnAutomaticRadioButton)
{
    CSampleDlg dialog;
    WhileOpen(dialog, [&dialog]() {
        auto* radio = qobject_cast<QRadioButton*>(dialog.GetDlgItem(kRadioId));
        radio->click();
        ASSERT_TRUE(dialog.IsDlgButtonChecked(kRadioId));
        dialog.CheckDlgButton(kRadioId, false);
        EXPECT_FALSE(dialog.IsDlgButtonChecked(kRadioId));
        EXPECT_FALSE(dialog.IsDlgButtonChecked(kOtherRadioId));
        EXPECT_TRUE(radio->autoExclusive());
        dialog.CheckDlgButton(kRadioId, true);
        qobject_cast<QRadioButton*>(dialog.GetDlgItem(kOtherRadioId))
            ->click();  // still exclusive after the change
        EXPECT_FALSE(dialog.IsDlgButtonChecked(kRadioId));
        EXPECT_TRUE(dialog.IsDlgButtonChecked(kOtherRadioId));
    });
}

TEST(ControlHostTest, SettingAnEditsTextAlwaysNotifies)
{
    CSampleDlg dialog;
    for (const QString& text : {QString(), QStringLiteral("abc"), QStringLiteral("abc")})
        dialog.SetDlgItemText(kEditId, text);
    EXPECT_EQ(dialog.m_events.size(), 3u);
    EXPECT_EQ(dialog.GetDlgItemText(kEditId), QStringLiteral("abc"));
}

TEST(ControlHostTest, LimitTextStopsTypingAtTheLimit)
{
    CSampleDlg dialog;
    WhileOpen(dialog, [&dialog]() {
        dialog.LimitText(kEditId, 7);
        QTest::keyClicks(dialog.GetDlgItem(kEditId), QStringLiteral("abcdefghij"));
    });
    EXPECT_EQ(dialog.GetDlgItemText(kEditId), QStringLiteral("abcdefg"));
}

// The filter refuses a typed character and a paste that it rejects; limiting the field again on every change
// keeps the undo history.
TEST(ControlHostTest, FilterTextRefusesTypingItRejects)
{
    CSampleDlg dialog;
    auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(kEditId));
    WhileOpen(dialog, [&dialog, edit]() {
        dialog.FilterText(kEditId, [](const QString& text) { return !text.contains(u'x'); });
        dialog.LimitText(kEditId, 7);
        QTest::keyClicks(edit, QStringLiteral("axbc"));
        dialog.LimitText(kEditId, 7);
        edit->insert(QStringLiteral("dxe"));
    });
    EXPECT_EQ(edit->text(), QStringLiteral("abc"));
    EXPECT_TRUE(edit->isUndoAvailable());
    dialog.SetDlgItemText(kEditId, QStringLiteral("set x"));  // the program's own text is not filtered
    EXPECT_EQ(edit->text(), QStringLiteral("set x"));
}

// The frame line runs through the middle of the caption's height, as far as the right edge; the toolkit's
// style drew it below the caption, where the controls placed under the caption crossed it.
TEST(ControlHostTest, GroupBoxLineRunsThroughTheMiddleOfItsCaption)
{
    CSampleDlg dialog;
    const QList<QGroupBox*> groups = dialog.findChildren<QGroupBox*>();
    ASSERT_EQ(groups.size(), 1);
    QGroupBox& group = *groups.front();
    const QImage picture = group.grab().toImage();
    const QColor background = group.palette().color(QPalette::Window);
    const int lineY = group.fontMetrics().height() / 2 - 1;
    const int right = picture.width() - 4;  // beyond the caption
    EXPECT_LT(picture.pixelColor(right, lineY).lightness(), background.lightness());
    EXPECT_EQ(picture.pixelColor(right, lineY + 3), background);
    bool inkAboveTheLine = false;  // the caption's letters reach above the line
    for (int x = 0; x < right; ++x)
        inkAboveTheLine = inkAboveTheLine || picture.pixelColor(x, lineY - 2).lightness() < 64;
    EXPECT_TRUE(inkAboveTheLine);
}

struct TextCase {
    std::string name;
    int id;
    QString templateText;
};

class ItemTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(ItemTextTest, StartsWithTheTemplateTextAndTakesANewOne)
{
    CSampleDlg dialog;
    EXPECT_EQ(dialog.GetDlgItemText(GetParam().id), GetParam().templateText);
    dialog.SetDlgItemText(GetParam().id, QStringLiteral("<b>x</b> & y"));
    EXPECT_EQ(dialog.GetDlgItemText(GetParam().id), QStringLiteral("<b>x</b> & y"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ItemTextTest,
                         testing::Values(TextCase{"Static", kLabelId, QStringLiteral("Label")},
                                         TextCase{"PushButton", kPlusId, QStringLiteral("+")},
                                         TextCase{"RadioButton", kRadioId, QStringLiteral("  On / Off")},
                                         TextCase{"Edit", kEditId, QString()}),
                         [](const testing::TestParamInfo<TextCase>& row) { return row.param.name; });

// A static shows its text as plain text, never as markup.
TEST(ControlHostTest, StaticTextIsPlain)
{
    CSampleDlg dialog;
    EXPECT_EQ(qobject_cast<QLabel*>(dialog.GetDlgItem(kLabelId))->textFormat(), Qt::PlainText);
}

TEST(ControlHostTest, UnknownIdIsReachedAsNothing)
{
    CSampleDlg dialog;
    EXPECT_EQ(dialog.GetDlgItem(9999), nullptr);
    EXPECT_EQ(dialog.GetDlgItem(IDC_STATIC), nullptr);
    EXPECT_TRUE(dialog.GetDlgItemText(9999).isEmpty());
    EXPECT_EQ(dialog.GetListBox(9999).AddString(QStringLiteral("x")), LB_ERR);
    EXPECT_EQ(dialog.GetListBox(kEditId).GetCount(), LB_ERR);  // not a list box
}

TEST(ControlHostTest, ScrollBarTakesARangeAndPosition)
{
    CSampleDlg dialog;
    dialog.SetScrollRange(kScrollId, 1, 100);
    dialog.SetScrollPos(kScrollId, 100);
    EXPECT_EQ(Bar(dialog)->value(), 100);
    dialog.SetScrollPos(kScrollId, 500);  // beyond the range: held at its end
    EXPECT_EQ(Bar(dialog)->value(), 100);
}

// A test selects an entry and fires the double-click as the widget would.
TEST(ControlHostTest, DoubleClickThroughDispatchSeesTheSelectedEntry)
{
    CSampleDlg dialog;
    CListBox list = dialog.GetListBox(kListId);
    for (const char* text : {"a", "b", "c"})
        list.AddString(QString::fromLatin1(text));
    list.SetCurSel(1);
    EXPECT_TRUE(dialog.Dispatch(kListId, Notify::DoubleClicked));
    ASSERT_EQ(dialog.m_events.size(), 1u);
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(list.GetText(list.GetCurSel()), QStringLiteral("b"));
}

}  // namespace

}  // namespace orvo
