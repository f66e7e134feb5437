// Tests of what a listener meets in a template's controls, through the toolkit's accessibility interface:
// names taken from captions, blanks dropped, blank statics left out of the tree, arrow bars with a value only
// where they have one; and the keys that stand in for the mouse: Space on a list entry, Return on a form's
// focused button.
#include "control_host.h"
#include "dialog.h"
#include "form_scroll_area.h"
#include "form_view.h"
#include "listener_tree.h"
#include "sample_dialog.h"
#include "test_seams.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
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
constexpr int kShownStaticId = 2007;  // blank until a test gives it a text
constexpr int kBlankStaticCount = 3;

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
            {IDC_STATIC,         ControlKind::Static,     "    ",     20, 20, 20, 8},
            {IDC_STATIC,         ControlKind::Static,     "",         4,  74, 40, 8},
            {kShownStaticId,     ControlKind::Static,     "   ",      4,  84, 40, 8},
            {IDC_STATIC,         ControlKind::Static,     "Heard",    50, 84, 40, 8},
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

// The host's children as the bridge lists them.
std::vector<QObject*> TreeChildren(QWidget& surface)
{
    QAccessibleInterface* host = QAccessible::queryAccessibleInterface(&surface);
    std::vector<QObject*> children;
    for (int index = 0; index < host->childCount(); ++index) {
        QAccessibleInterface* child = host->child(index);
        EXPECT_EQ(host->indexOfChild(child), index);
        children.push_back(child->object());
    }
    return children;
}

QList<QLabel*> Statics(QWidget& surface)
{
    return surface.findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
}

bool InTree(QWidget& surface, QObject* control)
{
    const std::vector<QObject*> children = TreeChildren(surface);
    return std::find(children.begin(), children.end(), control) != children.end();
}

struct HostCase {
    std::string name;
    std::function<std::unique_ptr<QWidget>()> make;
};

void PrintTo(const HostCase& row, std::ostream* out)
{
    *out << row.name;
}

class BlankStaticTest : public testing::TestWithParam<HostCase> {};

// A blank static covers a frame's line on the screen; a listener would hear its blanks. It stays on the
// screen, unchanged, and out of the tree, which keeps every other control in template order.
TEST_P(BlankStaticTest, IsLeftOutOfTheTreeAndKeptOnTheScreen)
{
    std::unique_ptr<QWidget> host = GetParam().make();
    host->show();
    const std::vector<QObject*> children = TreeChildren(*host);
    std::vector<QObject*> expected;
    int blank = 0;
    for (QObject* control : host->children()) {
        if (!control->isWidgetType()) continue;
        if (IsBlankStatic(control)) {
            ++blank;
            EXPECT_TRUE(static_cast<QWidget*>(control)->isVisible());
        } else {
            expected.push_back(control);
        }
    }
    EXPECT_EQ(blank, kBlankStaticCount);
    EXPECT_EQ(children, expected);
    const QList<QLabel*> statics = Statics(*host);
    ASSERT_EQ(statics.size(), 5);
    EXPECT_EQ(statics[1]->text(), QStringLiteral("    "));  // the screen keeps the blanks
    QAccessibleInterface* surface = QAccessible::queryAccessibleInterface(host.get());
    EXPECT_EQ(surface->indexOfChild(QAccessible::queryAccessibleInterface(statics[1])), -1);
    // Past either end of the list a reader finds nothing, not a blank static or a control out of order.
    EXPECT_EQ(surface->child(surface->childCount()), nullptr);
    EXPECT_EQ(surface->child(-1), nullptr);
}

// The role the toolkit gives the surface is kept: a dialog is a dialog, a form a client area.
TEST_P(BlankStaticTest, KeepsTheRoleOfTheSurface)
{
    std::unique_ptr<QWidget> host = GetParam().make();
    const QAccessible::Role expected =
        qobject_cast<QDialog*>(host.get()) != nullptr ? QAccessible::Dialog : QAccessible::Client;
    EXPECT_EQ(QAccessible::queryAccessibleInterface(host.get())->role(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, BlankStaticTest,
    testing::Values(HostCase{"Form", [] { return std::unique_ptr<QWidget>(new CListenerForm); }},
                    HostCase{"Dialog",
                             [] { return std::unique_ptr<QWidget>(new CDialog(ListenerTemplate())); }}),
    [](const testing::TestParamInfo<HostCase>& row) { return row.param.name; });

// A static whose text turns from blanks to words enters the tree in its template place, and leaves it again
// when its text turns back to blanks.
TEST(ListenerTest, AStaticFollowsItsTextIntoAndOutOfTheTree)
{
    CListenerForm form;
    QWidget* shown = form.GetDlgItem(kShownStaticId);
    EXPECT_FALSE(InTree(form, shown));
    form.SetDlgItemText(kShownStaticId, QStringLiteral(" Depth"));
    ASSERT_TRUE(InTree(form, shown));
    const std::vector<QObject*> children = TreeChildren(form);
    const auto at = std::find(children.begin(), children.end(), shown);
    ASSERT_NE(at + 1, children.end());
    EXPECT_EQ(qobject_cast<QLabel*>(*(at + 1))->text(),
              QStringLiteral("Heard"));  // the order of the template
    form.SetDlgItemText(kShownStaticId, QStringLiteral("  "));
    EXPECT_FALSE(InTree(form, shown));
    EXPECT_EQ(form.GetDlgItemText(kShownStaticId), QStringLiteral("  "));
}

// A static named for the bus is heard by that name, whatever its text.
TEST(ListenerTest, ABlankStaticWithANameOfItsOwnStaysInTheTree)
{
    CListenerForm form;
    form.SetAccessibleName(kShownStaticId, QStringLiteral("Depth"));
    EXPECT_TRUE(InTree(form, form.GetDlgItem(kShownStaticId)));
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

// A key the form does not take goes on to what holds it: PageDown on a focused button scrolls a form larger
// than its window.
TEST(ListenerTest, KeysTheFormDoesNotTakeGoOnToItsScrollArea)
{
    auto* form = new CListenerForm;
    CFormScrollArea area(form);
    area.resize(form->sizeHint() / 2);
    area.show();
    QWidget* go = form->GetDlgItem(kFormButtonId);
    go->setFocus();
    QScrollBar& bar = *area.verticalScrollBar();
    ASSERT_GT(bar.maximum(), 0);
    bar.setValue(0);
    QTest::keyClick(go, Qt::Key_PageDown);
    EXPECT_GT(bar.value(), 0);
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
