// Tests of the list box handle: index operations, errors out of range and the selection.
#include "list_box.h"

#include <QListWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace orvo {

namespace {

// Drives the list box handle on a real QListWidget and checks both its answers and what the list
// then holds. The edit table starts each row from the same three entries, runs one operation and
// compares the result and all the texts. Further tests cover reading out of range and the single
// selection. The handle is given a widget that the test owns, so the widget is declared first and
// destroyed last.
QStringList Texts(const CListBox& list)
{
    QStringList texts;
    for (int i = 0; i < list.GetCount(); ++i)
        texts << list.GetText(i);
    return texts;
}

struct EditCase {
    std::string name;
    std::function<int(CListBox&)> act;  // runs on a list holding "a", "b", "c"
    // The index of the entry for adding, inserting and replacing, the number of entries left for
    // deleting, and LB_ERR for a refused index.
    int result;
    QStringList after;
};

class ListEditTest : public testing::TestWithParam<EditCase> {};

TEST_P(ListEditTest, ChangesTheEntriesAndAnswers)
{
    QListWidget widget;
    CListBox list(&widget);
    for (const char* text : {"a", "b", "c"})
        list.AddString(QString::fromLatin1(text));
    EXPECT_EQ(GetParam().act(list), GetParam().result);
    EXPECT_EQ(Texts(list), GetParam().after);
}

// Inserting accepts an index equal to the count, 3 here, and then appends; deleting needs an
// existing entry, so 3 is already out of range. An insert at -1 is an error and not a request to
// append. A refused call leaves the entries as they were.
INSTANTIATE_TEST_SUITE_P(
    Operations, ListEditTest,
    testing::Values(
        EditCase{"AddAppends",
                 [](CListBox& l) { return l.AddString(QStringLiteral("d")); },
                 3,
                 {"a", "b", "c", "d"}},
        EditCase{"InsertAtFront",
                 [](CListBox& l) { return l.InsertString(0, QStringLiteral("z")); },
                 0,
                 {"z", "a", "b", "c"}},
        EditCase{"InsertBeforeTheFirstFails",
                 [](CListBox& l) { return l.InsertString(-1, QStringLiteral("z")); },
                 LB_ERR,
                 {"a", "b", "c"}},
        EditCase{"InsertAtEnd",
                 [](CListBox& l) { return l.InsertString(3, QStringLiteral("z")); },
                 3,
                 {"a", "b", "c", "z"}},
        EditCase{"InsertPastEndFails",
                 [](CListBox& l) { return l.InsertString(4, QStringLiteral("z")); },
                 LB_ERR,
                 {"a", "b", "c"}},
        EditCase{"DeleteGivesRemainingCount", [](CListBox& l) { return l.DeleteString(1); }, 2, {"a", "c"}},
        EditCase{
            "DeleteOutOfRangeFails", [](CListBox& l) { return l.DeleteString(3); }, LB_ERR, {"a", "b", "c"}},
        EditCase{
            "DeleteNegativeFails", [](CListBox& l) { return l.DeleteString(-1); }, LB_ERR, {"a", "b", "c"}},
        EditCase{"SetTextReplacesInPlace",
                 [](CListBox& l) { return l.SetText(2, QStringLiteral("x")); },
                 2,
                 {"a", "b", "x"}}),
    [](const testing::TestParamInfo<EditCase>& row) { return row.param.name; });

// Reading out of range gives an empty text and no error, so the answer alone cannot tell a missing
// entry from a blank one.
TEST(ListBoxTest, TextOutOfRangeIsEmpty)
{
    QListWidget widget;
    CListBox list(&widget);
    list.AddString(QStringLiteral("a"));
    EXPECT_TRUE(list.GetText(1).isEmpty());
    EXPECT_TRUE(list.GetText(-1).isEmpty());
}

TEST(ListBoxTest, SingleSelectionHasOneCurrentEntry)
{
    QListWidget widget;
    widget.setSelectionMode(QAbstractItemView::SingleSelection);
    CListBox list(&widget);
    for (const char* text : {"a", "b", "c"})
        list.AddString(QString::fromLatin1(text));
    EXPECT_EQ(list.GetCurSel(), LB_ERR);
    EXPECT_EQ(list.SetCurSel(2), 2);
    EXPECT_EQ(list.GetCurSel(), 2);
    EXPECT_EQ(list.SetCurSel(1), 1);
    // The widget itself is asked, to show that moving from entry 2 to entry 1 dropped the old
    // selection.
    EXPECT_EQ(widget.selectedItems().size(), 1);
    // Index 5 lies past the last entry, 2: the call is refused and entry 1 stays selected.
    EXPECT_EQ(list.SetCurSel(5), LB_ERR);
    EXPECT_EQ(list.GetCurSel(), 1);
    // Unlike 5, the index -1 clears the selection.
    list.SetCurSel(-1);
    EXPECT_EQ(list.GetCurSel(), LB_ERR);
}

}  // namespace

}  // namespace orvo
