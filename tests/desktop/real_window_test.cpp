// The editor in real windows on an X server, driven by key presses that the server itself delivers: what the
// offscreen platform cannot show, the focus a window gets and the keys that reach it.
#include "app_test_support.h"
#include "command_ids.h"
#include "edit_params_dlg.h"
#include "real_window_support.h"
#include "resource_ids.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace orvo {

namespace {

// The real message boxes of one command, answered in order by clicking the named button with the mouse; the
// texts they showed are kept. Boxes still open after the watchdog's time are closed, so that the test fails.
class RealBoxes {
public:
    explicit RealBoxes(std::vector<QMessageBox::StandardButton> answers) : m_answers(std::move(answers))
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this]() { AnswerOpenBox(); });
        m_poll.start(50);
    }

    const QStringList& Texts() const { return m_texts; }

private:
    void AnswerOpenBox()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || box == m_answered || !box->isVisible()) return;
        if (m_texts.size() >= static_cast<qsizetype>(m_answers.size())) {
            box->done(QMessageBox::Cancel);  // a box more than the test expects
            return;
        }
        if (!WaitForKeyFocus(*box)) return;
        m_answered = box;
        m_texts << box->text();
        if (QAbstractButton* button = box->button(m_answers[static_cast<std::size_t>(m_texts.size() - 1)])) {
            ASSERT_TRUE(ClickAt(*button));
        }
    }

    std::vector<QMessageBox::StandardButton> m_answers;
    QStringList m_texts;
    QMessageBox* m_answered = nullptr;
    QTimer m_poll;
};

constexpr const char* kStoreQuestion = "Program parameters changed.\n\nDo you whish to save them?";

class RealWindowTest : public EditorTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server: ctest runs this program through tests/desktop/run_under_x.sh";
        StartEditor();
        m_dumpPath = WriteDump(QStringLiteral("dump.syx"), TestDump());
        Open(m_dumpPath);
        ASSERT_TRUE(WaitForKeyFocus(Frame()));
    }

    QWidget& Control(int id) { return *View().GetDlgItem(id); }
    // The up arrow of the program scroll bar, a few pixels below its top.
    void ClickUpArrow() { ASSERT_TRUE(ClickAt(ScrollBar(), QPoint(ScrollBar().width() / 2, 3))); }
    // Program 1 stored as program 2, through the seams: the dump holds a change its file does not.
    void StoreProgramOneAsTwo()
    {
        Answer(IDD_SAVE_EFFECT, [](CDialog& d) { return Press(d, IDC_SAVE_PLUS), Press(d, IDOK); });
        Click(IDC_SAVE_EFFECT);
    }

    QString m_dumpPath;
    const SeamGuard m_realBoxes = InstallMessageBoxAnswerer(MessageBoxAnswerer());
};

// The frame opens with the focus on the form's first control, the program scroll bar, and Up and Down step
// the program as the bar's arrows do, wrapping from 1 to 100.
TEST_F(RealWindowTest, ArrowKeysStepTheProgramFromTheScrollBar)
{
    EXPECT_EQ(QApplication::focusWidget(), &ScrollBar());
    ASSERT_TRUE(PressKey("Up"));
    EXPECT_TRUE(QTest::qWaitFor([this]() { return View().m_nProgram == 2; }, kWaitMs));
    EXPECT_EQ(Text(IDC_PROGRAM_NAME), PaddedName("Prog2"));
    ASSERT_TRUE(PressKey("Down"));
    ASSERT_TRUE(PressKey("Down"));
    EXPECT_TRUE(QTest::qWaitFor([this]() { return View().m_nProgram == 100; }, kWaitMs));
    EXPECT_EQ(ScrollBar().value(), 100);
}

// Return in the editor as it opens presses the button that has the focus and shows its frame, the chain's
// "-", as Space would: the editor stays open on chain 20, and Escape then leaves the program as it was.
// Before, OK took Return from every button and the editor closed.
TEST_F(RealWindowTest, ReturnInTheEditorPressesTheFocusedButton)
{
    const std::array<Byte, kProgramSize> before = View().m_work.bytes;
    const SeamGuard realRun = InstallDialogAnswerer(DialogAnswerer());
    QString chainAfterReturn;
    QTimer::singleShot(0, [&chainAfterReturn]() {
        auto* editor = dynamic_cast<CDialog*>(QApplication::activeModalWidget());
        if (editor == nullptr || !WaitForKeyFocus(*editor) || !PressKey("Return")) return;
        if (QTest::qWaitFor([editor]() { return editor->GetDlgItemText(IDC_CHAIN_NUMBER) == "20"; }, kWaitMs))
            chainAfterReturn = editor->GetDlgItemText(IDC_CHAIN_NUMBER);
        (void)PressKey("Escape");
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, []() {
        if (QWidget* editor = QApplication::activeModalWidget()) editor->close();
    });
    watchdog.start(kWatchdogMs);
    Click(IDC_EDIT_PARAMETERS);
    EXPECT_EQ(chainAfterReturn, QStringLiteral("20"));
    EXPECT_FALSE(View().m_bModified);
    EXPECT_EQ(View().m_work.bytes, before);
}

// Block A switched off and block F's variant stepped with the mouse are edits: the up arrow then asks the
// question in a real box, and No there steps on with the edits dropped.
TEST_F(RealWindowTest, BlockToggleAndVariantStepAskBeforeTheProgramStep)
{
    ASSERT_TRUE(ClickAt(Control(IDC_BLOCK_CHECK_A)));
    ASSERT_TRUE(ClickAt(Control(kBlockNextIds[5])));
    ASSERT_TRUE(
        QTest::qWaitFor([this]() { return Text(IDC_BLOCK_NAME_F) != QStringLiteral("RM 1"); }, kWaitMs));
    EXPECT_FALSE(View().IsDlgButtonChecked(IDC_BLOCK_CHECK_A));
    EXPECT_TRUE(View().m_bModified);
    const RealBoxes boxes({QMessageBox::No});
    ClickUpArrow();
    EXPECT_TRUE(QTest::qWaitFor([this]() { return View().m_nProgram == 2; }, kWaitMs));
    EXPECT_EQ(boxes.Texts(), QStringList{QString::fromLatin1(kStoreQuestion)});
    EXPECT_FALSE(View().m_bModified);
    EXPECT_TRUE(View().IsDlgButtonChecked(IDC_BLOCK_CHECK_A));
}

// No to the program's question, then Cancel to the dump's, on Exit: the editor stays open with the program
// still changed, and the next step asks again.
TEST_F(RealWindowTest, NoThenCancelOnExitKeepsTheChangedProgram)
{
    StoreProgramOneAsTwo();
    Click(IDC_BLOCK_CHECK_A);  // through the seam: the real click is another test's subject
    ASSERT_TRUE(View().m_bModified);
    {
        const RealBoxes boxes({QMessageBox::No, QMessageBox::Cancel});
        ASSERT_TRUE(PressKey("alt+F4"));  // the window manager asks the frame to close
        ASSERT_TRUE(QTest::qWaitFor([&boxes]() { return boxes.Texts().size() == 2; }, kWaitMs));
        EXPECT_EQ(boxes.Texts(), (QStringList{QString::fromLatin1(kStoreQuestion),
                                              QStringLiteral("Save changes to dump.syx?")}));
        QTest::qWait(200);
    }
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_TRUE(View().m_bModified);
    EXPECT_EQ(View().m_nProgram, 2);
    const RealBoxes again({QMessageBox::No});
    ClickUpArrow();
    EXPECT_TRUE(QTest::qWaitFor([this]() { return View().m_nProgram == 3; }, kWaitMs));
    EXPECT_EQ(again.Texts(), QStringList{QString::fromLatin1(kStoreQuestion)});
}

// Another program rewrote the open dump: Ctrl+S asks in a real box, and No leaves that program's file.
TEST_F(RealWindowTest, SaveOverAFileChangedOnDiskAsksFirst)
{
    StoreProgramOneAsTwo();
    TestDump theirs;
    theirs.SetProgram(1, TestDump::Record(2, "Theirs"));
    theirs.WriteTo(m_dumpPath);
    {
        QFile file(m_dumpPath);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::fromSecsSinceEpoch(1'000'000'000),
                                     QFileDevice::FileModificationTime));
    }
    const std::vector<Byte> before = ReadFileBytes(m_dumpPath);
    {
        const RealBoxes boxes({QMessageBox::No});
        ASSERT_TRUE(PressKey("ctrl+s"));
        ASSERT_TRUE(QTest::qWaitFor([&boxes]() { return boxes.Texts().size() == 1; }, kWaitMs));
        EXPECT_EQ(boxes.Texts(),
                  QStringList{QStringLiteral("dump.syx has been changed by another program since it "
                                             "was opened or saved.\n\nDo you want to overwrite it?")});
        QTest::qWait(200);
    }
    EXPECT_EQ(ReadFileBytes(m_dumpPath), before);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_TRUE(Frame().isVisible());
}

struct RealPlacementCase {
    const char* name;
    const char* windowPos;
};

class RealPlacementTest : public EditorTest, public ::testing::WithParamInterface<RealPlacementCase> {};

// A stored placement that was minimised, or that lies off the screen, starts as a window the user sees on the
// screen of the real X server.
TEST_P(RealPlacementTest, StartsShownOnTheScreen)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server: ctest runs this program through tests/desktop/run_under_x.sh";
    QFile profile(ProfilePath());
    ASSERT_TRUE(profile.open(QIODevice::WriteOnly));
    profile.write(QByteArray("[Settings]\nWindowPos=") + GetParam().windowPos + "\n");
    profile.close();
    StartEditor();
    ASSERT_TRUE(WaitForKeyFocus(Frame()));
    EXPECT_FALSE(Frame().isMinimized());
    EXPECT_TRUE(Frame().windowHandle()->isExposed());
    const QRect screen = Frame().screen()->geometry();
    EXPECT_TRUE(screen.intersects(Frame().frameGeometry()));
}

INSTANTIATE_TEST_SUITE_P(Placements, RealPlacementTest,
                         ::testing::Values(RealPlacementCase{"Minimized", "0,2,-1,-1,-1,-1,40,30,640,430"},
                                           RealPlacementCase{"OffTheScreen",
                                                             "0,1,-1,-1,-1,-1,5000,4000,5600,4400"}),
                         [](const auto& row) { return std::string(row.param.name); });

// Return on a focused push button of the form presses it, as Space does; on the program bar it changes
// nothing, as before.
TEST_F(RealWindowTest, ReturnPressesTheFocusedFormButton)
{
    ASSERT_TRUE(PressKey("Return"));
    QTest::qWait(kSettleMs);
    EXPECT_EQ(View().m_nProgram, 1);
    View().GetDlgItem(IDC_BLOCK_NEXT_F)->setFocus();
    ASSERT_TRUE(QTest::qWaitFor(
        [this]() { return QApplication::focusWidget() == View().GetDlgItem(IDC_BLOCK_NEXT_F); }, kWaitMs));
    ASSERT_TRUE(PressKey("Return"));
    EXPECT_TRUE(
        QTest::qWaitFor([this]() { return Text(IDC_BLOCK_NAME_F) == QStringLiteral("RM 2"); }, kWaitMs));
}

// The cut dialog from the keyboard alone: Tab to the programs list, Space on two programs, Return for OK,
// which writes both into the holding file.
TEST_F(RealWindowTest, CutDialogTakesProgramsWithSpaceAndEndsWithReturn)
{
    const SeamGuard realRun = InstallDialogAnswerer(DialogAnswerer());
    int held = -1;
    QTimer::singleShot(0, [&held]() {
        QWidget* cut = QApplication::activeModalWidget();
        auto* dialog = dynamic_cast<CDialog*>(cut);
        if (dialog == nullptr || !WaitForKeyFocus(*cut)) return;
        ASSERT_TRUE(PressKey("Tab"));
        ASSERT_TRUE(PressKey("Tab"));
        if (!QTest::qWaitFor(
                [dialog]() { return QApplication::focusWidget() == dialog->GetDlgItem(IDC_PROGRAM_LIST); },
                kWaitMs))
            return;
        ASSERT_TRUE(PressKey("space"));
        ASSERT_TRUE(PressKey("Down"));
        ASSERT_TRUE(PressKey("space"));
        const bool gathered = QTest::qWaitFor(
            [dialog]() { return dialog->GetListBox(IDC_HELD_LIST).GetCount() == 2; }, kWaitMs);
        held = gathered ? 2 : dialog->GetListBox(IDC_HELD_LIST).GetCount();
        ASSERT_TRUE(PressKey("Return"));
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, []() {
        if (QWidget* open = QApplication::activeModalWidget()) open->close();
    });
    watchdog.start(kWatchdogMs);
    Click(IDC_CUT);
    EXPECT_EQ(held, 2);
    const std::vector<Byte> file = ReadFileBytes(PathOf(QStringLiteral("orvo_data.tmp")));
    ASSERT_EQ(file.size(), 4 + 2 * kProgramSize);
    EXPECT_EQ(file[0], 2);
    const TestDump dump;
    const TestRecord first = dump.Program(1);
    const TestRecord second = dump.Program(2);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), file.begin() + 4));
    EXPECT_TRUE(std::equal(second.begin(), second.end(), file.begin() + 4 + kProgramSize));
}

}  // namespace

}  // namespace orvo
