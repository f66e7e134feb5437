// The undo history: each kind of step is put back byte for byte by Undo and made again by Redo, a long mixed
// sequence keeps to a model of the expected dump, and the saved point and the Edit menu follow the history.
#include "app_test_support.h"
#include "command_ids.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace orvo {

namespace {

constexpr int kNamedPrograms = 6;   // programs 1 to 6 have names of their own; the others are empty records
constexpr std::size_t kBlockF = 5;  // a reverb in chain 2, with several named variants

// Everything a step may change, and what the user sees of it.
struct Snapshot {
    DumpImage image;
    WorkProgram work;
    int program;
    bool modified;
    bool dumpModified;
    QString number;
    QString name;

    bool operator==(const Snapshot& other) const
    {
        return image.bytes == other.image.bytes && work.bytes == other.work.bytes &&
               program == other.program && modified == other.modified && dumpModified == other.dumpModified &&
               number == other.number && name == other.name;
    }
};

void PrintTo(const Snapshot& s, std::ostream* out)
{
    *out << "program " << s.program << " (" << s.number.toStdString() << ", " << s.name.toStdString()
         << "), modified " << s.modified << ", dump modified " << s.dumpModified;
}

class UndoTest : public EditorTest {
protected:
    void SetUp() override
    {
        StartEditor();
        TestDump dump;
        for (int n = 1; n <= kNamedPrograms; ++n)
            dump.SetProgram(n, TestDump::Record(2, "Prog" + std::to_string(n)));
        m_path = WriteDump(QStringLiteral("dump.syx"), dump);
        Open(m_path);
    }

    Snapshot Now()
    {
        return {Doc().Image(),         View().m_work,      View().m_nProgram,
                View().m_bModified,    Doc().IsModified(), Text(IDC_PROGRAM_NUMBER),
                Text(IDC_PROGRAM_NAME)};
    }

    void Undo() { Frame().RouteCommand(ID_EDIT_UNDO); }
    void Redo() { Frame().RouteCommand(ID_EDIT_REDO); }

    void StoreAs(int presses)
    {
        Answer(IDD_SAVE_EFFECT,
               [presses](CDialog& d) { return Press(d, IDC_SAVE_PLUS, presses), Press(d, IDOK); });
        Click(IDC_SAVE_EFFECT);
    }

    // One held program, "Held", pasted over program n.
    void PasteOnto(int n)
    {
        const TestRecord held = TestDump::Record(2, "Held");
        std::vector<Byte> holding(kHoldingCount + kProgramSize, 0);
        holding[0] = 1;
        std::copy(held.begin(), held.end(), holding.begin() + kHoldingCount);
        WriteFileBytes(PathOf(QStringLiteral("orvo_data.tmp")), holding);
        Answer(IDD_PASTE_PROGRAMS, [n](CDialog& d) {
            d.GetListBox(IDC_HELD_LIST).SetCurSel(0);
            d.GetListBox(IDC_PROGRAM_LIST).SetCurSel(n - 1);
            d.Dispatch(IDC_PASTE_PROGRAM, Notify::Clicked);
            return Press(d, IDCANCEL);
        });
        AnswerMessages({IDYES});
        Click(IDC_PASTE);
    }

    QMenu* EditMenu()
    {
        for (QAction* popup : Frame().menuBar()->actions())
            if (popup->text() == QStringLiteral("&Edit")) return popup->menu();
        return nullptr;
    }
    QAction* EditItem(int index) { return EditMenu()->actions().value(index); }

    QString m_path;
};

class StepKindTest;

struct StepCase {
    const char* name;
    std::function<void(StepKindTest&)> setUp;  // brings the view to where the step starts
    std::function<void(StepKindTest&)> step;
    const char* undoText;
};

void PrintTo(const StepCase& c, std::ostream* out)
{
    *out << c.name;
}

class StepKindTest : public UndoTest, public ::testing::WithParamInterface<StepCase> {
public:
    // The steps reach the fixture's protected helpers through these.
    void DoStoreAs(int presses) { StoreAs(presses); }
    void DoPasteOnto(int n) { PasteOnto(n); }
    void DoClick(int id) { Click(id); }
    void DoScroll(QAbstractSlider::SliderAction action) { Scroll(action); }
    void DoAnswer(int templateId, DialogAction action) { Answer(templateId, std::move(action)); }
};

// Undo puts back the dump, the working copy, the number, both marks and what the form shows; Redo makes the
// step again, to the byte; the menu names the step on both sides.
TEST_P(StepKindTest, UndoPutsBackAndRedoMakesAgain)
{
    const StepCase& c = GetParam();
    if (c.setUp) c.setUp(*this);
    const Snapshot before = Now();
    c.step(*this);
    const Snapshot after = Now();
    ASSERT_FALSE(after == before) << "the step changed nothing";
    EXPECT_EQ(EditItem(0)->text(), QStringLiteral("&Undo ") + QString::fromLatin1(c.undoText));
    Undo();
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(EditItem(1)->text(), QStringLiteral("&Redo ") + QString::fromLatin1(c.undoText));
    EXPECT_TRUE(EditItem(1)->isEnabled());
    Redo();
    EXPECT_EQ(Now(), after);
}

int PressPlusThenOk(CDialog& d, int plus)
{
    return Press(d, plus), Press(d, IDOK);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, StepKindTest,
    ::testing::Values(
        StepCase{"BlockSwitchedOff", nullptr, [](StepKindTest& test) { test.DoClick(IDC_BLOCK_CHECK_A); },
                 "Switch Block A Off"},
        StepCase{"BlockSwitchedOn", [](StepKindTest& test) { test.DoClick(IDC_BLOCK_CHECK_A); },
                 [](StepKindTest& test) { test.DoClick(IDC_BLOCK_CHECK_A); }, "Switch Block A On"},
        StepCase{"NextVariant", nullptr, [](StepKindTest& test) { test.DoClick(kBlockNextIds[kBlockF]); },
                 "Next Variant of Block F"},
        StepCase{"PreviousVariant", [](StepKindTest& test) { test.DoClick(kBlockNextIds[kBlockF]); },
                 [](StepKindTest& test) { test.DoClick(kBlockPrevIds[kBlockF]); },
                 "Previous Variant of Block F"},
        StepCase{"Volume", nullptr,
                 [](StepKindTest& test) {
                     test.DoAnswer(IDD_VOLUME,
                                   [](CDialog& d) { return PressPlusThenOk(d, IDC_VOLUME_PLUS); });
                     test.DoClick(IDC_VOLUME);
                 },
                 "Change Volume"},
        StepCase{"Threshold", nullptr,
                 [](StepKindTest& test) {
                     test.DoAnswer(IDD_THRESHOLD,
                                   [](CDialog& d) { return PressPlusThenOk(d, IDC_THRESHOLD_PLUS); });
                     test.DoClick(IDC_THRESHOLD);
                 },
                 "Change Threshold"},
        StepCase{"EditParameters", nullptr,
                 [](StepKindTest& test) {
                     test.DoAnswer(IDD_EDIT_PARAMS,
                                   [](CDialog& d) { return PressPlusThenOk(d, IDC_CHAIN_UP); });
                     test.DoClick(IDC_EDIT_PARAMETERS);
                 },
                 "Edit Parameters"},
        // Over program 3, whose record the step replaces and Undo puts back.
        StepCase{"StoreOverAnotherProgram", nullptr, [](StepKindTest& test) { test.DoStoreAs(2); },
                 "Store Program 3"},
        // A changed working copy stored in place: the mark is cleared, and set again by Undo.
        StepCase{"StoreOfAChangedProgram", [](StepKindTest& test) { test.DoClick(IDC_BLOCK_CHECK_A); },
                 [](StepKindTest& test) { test.DoStoreAs(0); }, "Store Program 1"},
        StepCase{"PasteOntoAnotherProgram", [](StepKindTest& test) { test.DoClick(IDC_BLOCK_CHECK_A); },
                 [](StepKindTest& test) { test.DoPasteOnto(4); }, "Paste into Program 4"},
        StepCase{"PasteOntoTheShownProgram", [](StepKindTest& test) { test.DoScroll(kUp); },
                 [](StepKindTest& test) { test.DoPasteOnto(2); }, "Paste into Program 2"}),
    [](const auto& row) { return std::string(row.param.name); });

// Undo of a step made on another program goes back to that program, as it was then.
TEST_F(UndoTest, UndoShowsTheProgramTheStepConcerns)
{
    Click(IDC_BLOCK_CHECK_A);
    const Snapshot before = Now();
    StoreAs(4);  // the changed program 1 over program 5, which is then shown
    AnswerMessages({IDNO});
    Scroll(kUp);
    ASSERT_EQ(View().m_nProgram, 6);
    Undo();
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(Text(IDC_PROGRAM_NUMBER), QStringLiteral("001"));
}

// A long mixed run of steps, undos and redos against a model: the expected state after each step of the
// history, where a new step drops the steps undone before it.
TEST_F(UndoTest, LongRandomRunKeepsToTheModel)
{
    std::mt19937 random(30);  // fixed: the run is the same every time
    const auto pick = [&random](int count) {
        return static_cast<int>(random() % static_cast<unsigned>(count));
    };
    struct ModelStep {
        Snapshot before;
        Snapshot after;
    };
    std::vector<ModelStep> model;
    int at = 0;  // the steps made and not undone
    for (int i = 0; i < 300; ++i) {
        const int choice = pick(6);
        if (choice == 0 && at > 0) {
            Undo();
            ASSERT_EQ(Now(), model[static_cast<std::size_t>(--at)].before) << "operation " << i;
        } else if (choice == 1 && at < static_cast<int>(model.size())) {
            Redo();
            ASSERT_EQ(Now(), model[static_cast<std::size_t>(at++)].after) << "operation " << i;
        } else if (choice >= 2) {
            const Snapshot before = Now();
            if (choice == 2) Click(kBlockCheckIds[static_cast<std::size_t>(pick(kBlockIdCount))]);
            if (choice == 3) StoreAs(pick(8));
            if (choice == 4) PasteOnto(1 + pick(kNamedPrograms));
            if (choice == 5) Scroll(pick(2) == 0 ? kUp : kDown);  // navigation, no step
            if (Doc().History().index() == at) continue;          // the edit changed nothing: no step
            model.resize(static_cast<std::size_t>(at++));         // a new step drops the steps undone
            model.push_back({before, Now()});
        }
        ASSERT_EQ(Doc().History().index(), at) << "operation " << i;
    }
}

// Undo back to the dump as opened leaves nothing to ask about; a save marks the present point.
TEST_F(UndoTest, UndoBackToTheSavedDumpAsksNothingOnExit)
{
    StoreAs(2);
    ASSERT_TRUE(Doc().IsModified());
    Undo();
    EXPECT_FALSE(Doc().IsModified());
    Frame().RouteCommand(ID_APP_EXIT);
    EXPECT_TRUE(m_messages.empty());
    EXPECT_FALSE(Frame().isVisible());
}

TEST_F(UndoTest, SaveMarksThePresentPointAsSaved)
{
    StoreAs(2);
    Frame().RouteCommand(ID_FILE_SAVE);
    const std::vector<Byte> saved = ReadFileBytes(m_path);
    Undo();
    EXPECT_TRUE(Doc().IsModified());  // the dump differs from the file again
    Redo();
    EXPECT_FALSE(Doc().IsModified());
    Frame().RouteCommand(ID_APP_EXIT);
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(ReadFileBytes(m_path), saved);
}

// New starts a new history: nothing to undo or redo, and both items greyed and unnamed.
TEST_F(UndoTest, NewStartsANewHistory)
{
    StoreAs(2);
    Undo();
    StoreAs(1);
    AnswerMessages({IDNO});
    Frame().RouteCommand(ID_FILE_NEW);
    EXPECT_EQ(Doc().History().count(), 0);
    EXPECT_EQ(EditItem(0)->text(), QStringLiteral("&Undo"));
    EXPECT_EQ(EditItem(1)->text(), QStringLiteral("&Redo"));
    EXPECT_FALSE(EditItem(0)->isEnabled());
    EXPECT_FALSE(EditItem(1)->isEnabled());
}

// The Edit menu sits between File and Help; its items carry the keys, Undo both of its own, and a listener
// hears each item's name and first key.
TEST_F(UndoTest, EditMenuCarriesTheKeysAndNamesItsItemsForAListener)
{
    QStringList bar;
    for (QAction* popup : Frame().menuBar()->actions())
        bar << popup->text();
    EXPECT_EQ(bar, (QStringList{QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("&Help")}));
    EXPECT_EQ(EditItem(0)->shortcuts(), (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Z")),
                                                             QKeySequence(QStringLiteral("Alt+Backspace"))}));
    EXPECT_EQ(EditItem(1)->shortcuts(), (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Y")),
                                                             QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));
    StoreAs(6);
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(EditMenu());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->childCount(), 2);
    EXPECT_EQ(menu->child(0)->text(QAccessible::Name), QStringLiteral("Undo Store Program 7"));
    EXPECT_EQ(menu->child(1)->text(QAccessible::Name), QStringLiteral("Redo"));
    EXPECT_TRUE(menu->child(1)->state().disabled);
}

}  // namespace

}  // namespace orvo
