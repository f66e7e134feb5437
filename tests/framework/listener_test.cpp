// Tests of what a listener meets in a template's controls, through the toolkit's accessibility interface:
// names taken from captions, blanks dropped, arrow bars with a value only where they have one; and the keys
// that stand in for the mouse: Space on a list entry, Return on a form's focused button.
#include "control_host.h"
#include "form_view.h"
#include "sample_dialog.h"
#include "test_seams.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace orvo {

namespace {

constexpr int kNamedEditId = 2001;
constexpr int kNamedListId = 2002;
constexpr int kRangedBarId = 2003;
constexpr int kPlainBarId = 2004;
constexpr int kFormButtonId = 2005;
constexpr int kOtherFormButtonId = 2006;

const DialogTemplate& ListenerTemplate()
{
    static const DialogTemplate kTemplate{
        201,
        "Listener",
        "MS Sans Serif",
        8,
        0,
        0,
        160,
        100,
        {
            // clang-format off
            {IDC_STATIC,         ControlKind::Static,     "  Name ",  4,  4,  30, 8},
            {kNamedEditId,       ControlKind::Edit,       "",         40, 4,  40, 12},
            {IDC_STATIC,         ControlKind::GroupBox,   "Items",    4,  20, 80, 50},
            {kNamedListId,       ControlKind::ListBox,    "",         8,  30, 70, 36},
            {kRangedBarId,       ControlKind::VScrollBar, "",         90, 4,  11, 22},
            {kPlainBarId,        ControlKind::VScrollBar, "",         110, 4, 11, 22},
            {kFormButtonId,      ControlKind::PushButton, "Go",       90, 40, 30, 14},
            {kOtherFormButtonId, ControlKind::PushButton, "Stay",     90, 60, 30, 14},
            // clang-format on
        }};
    return kTemplate;
}

class CListenerForm : public CFormView {
public:
    CListenerForm() : CFormView(ListenerTemplate())
    {
        static const MessageEntry<CListenerForm> kMessages[] = {
            {kFormButtonId, Notify::Clicked, &CListenerForm::OnGo},
        };
        BindMessages(this, kMessages);
    }
    int m_nGo = 0;

private:
    void OnGo() { ++m_nGo; }
};

QAccessibleInterface* Accessible(CControlHost& host, int id)
{
    return QAccessible::queryAccessibleInterface(host.GetDlgItem(id));
}

std::string NameOf(CControlHost& host, int id)
{
    return Accessible(host, id)->text(QAccessible::Name).toStdString();
}

TEST(ListenerTest, AnEditAndAListAreNamedByTheCaptionBeforeThem)
{
    CListenerForm form;
    EXPECT_EQ(NameOf(form, kNamedEditId), "Name");
    EXPECT_EQ(NameOf(form, kNamedListId), "Items");
    // The label is tied to its field, so a reader can go from one to the other.
    const auto labels = Accessible(form, kNamedEditId)->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.first().first->text(QAccessible::Name).trimmed(), QStringLiteral("Name"));
}

// The sample's edit follows a check box and its first list an edit: neither is a caption.
TEST(ListenerTest, AFieldAfterAnotherControlTakesNoCaption)
{
    CSampleDlg dialog;
    EXPECT_EQ(NameOf(dialog, kEditId), "");
    EXPECT_EQ(NameOf(dialog, kListId), "");
}

TEST(ListenerTest, AButtonIsNamedWithoutTheBlanksOfItsText)
{
    CSampleDlg dialog;
    EXPECT_EQ(NameOf(dialog, kRadioId), "On / Off");
    EXPECT_EQ(dialog.GetDlgItemText(kRadioId), QStringLiteral("  On / Off"));  // the screen keeps them
}

TEST(ListenerTest, NamesAndDescriptionsSetByTheHostReachTheInterface)
{
    CListenerForm form;
    form.SetAccessibleName(kPlainBarId, QStringLiteral("Depth"));
    form.SetAccessibleDescription(kPlainBarId, QStringLiteral("-12"));
    EXPECT_EQ(NameOf(form, kPlainBarId), "Depth");
    EXPECT_EQ(Accessible(form, kPlainBarId)->text(QAccessible::Description), QStringLiteral("-12"));
    EXPECT_EQ(Accessible(form, kPlainBarId)->role(), QAccessible::ScrollBar);
}

// A bar left at its first range is a pair of arrows: the position 0 of 0 to 1 would mislead a listener.
TEST(ListenerTest, AnArrowBarReportsAValueOnlyWithTheRangeItsHostGave)
{
    CListenerForm form;
    form.SetScrollRange(kRangedBarId, 1, 100);
    form.SetScrollPos(kRangedBarId, 42);
    QAccessibleValueInterface* value = Accessible(form, kRangedBarId)->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 42);
    EXPECT_EQ(value->minimumValue().toInt(), 1);
    EXPECT_EQ(value->maximumValue().toInt(), 100);
    EXPECT_EQ(Accessible(form, kPlainBarId)->valueInterface(), nullptr);
}

struct SpaceCase {
    std::string name;
    int listId;
    bool doubleClicked;  // the host binds a double click on that list
};

class SpaceOnListTest : public testing::TestWithParam<SpaceCase> {};

// Space on the focused entry does what a double click does where the host acts on double clicks; elsewhere
// it only selects the entry, as the list itself would.
TEST_P(SpaceOnListTest, ActsAsADoubleClickWhereOneIsBound)
{
    CSampleDlg dialog;
    CListBox list = dialog.GetListBox(GetParam().listId);
    list.AddString(QStringLiteral("one"));
    list.AddString(QStringLiteral("two"));
    auto* widget = qobject_cast<QListWidget*>(dialog.GetDlgItem(GetParam().listId));
    widget->setCurrentRow(1, QItemSelectionModel::NoUpdate);
    QTest::keyClick(widget, Qt::Key_Space);
    std::vector<std::pair<int, Notify>> expected;
    if (GetParam().doubleClicked) expected.emplace_back(GetParam().listId, Notify::DoubleClicked);
    EXPECT_EQ(dialog.m_events, expected);
    EXPECT_EQ(list.GetCurSel(), 1);
}

INSTANTIATE_TEST_SUITE_P(Lists, SpaceOnListTest,
                         testing::Values(SpaceCase{"BoundList", kListId, true},
                                         SpaceCase{"UnboundList", kMultiListId, false}),
                         [](const testing::TestParamInfo<SpaceCase>& row) { return row.param.name; });

TEST(ListenerTest, ReturnOnTheFocusedFormButtonPressesIt)
{
    CListenerForm form;
    form.show();
    auto* go = qobject_cast<QPushButton*>(form.GetDlgItem(kFormButtonId));
    go->setFocus();
    ASSERT_EQ(form.focusWidget(), go);
    QTest::keyClick(go, Qt::Key_Return);
    QTest::keyClick(go, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(form.m_nGo, 2);
}

TEST(ListenerTest, ReturnWithoutAFocusedButtonPressesNone)
{
    CListenerForm form;
    form.show();
    QWidget* edit = form.GetDlgItem(kNamedEditId);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(&form, Qt::Key_Return);
    EXPECT_EQ(form.m_nGo, 0);
}

}  // namespace

}  // namespace orvo
