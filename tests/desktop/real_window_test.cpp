// The editor in real windows on an X server, driven by key presses that the server itself delivers: what the
// offscreen platform cannot show, the focus a window gets and the keys that reach it.
#include "app_test_support.h"

#include "command_ids.h"
#include "edit_params_dlg.h"
#include "resource_ids.h"

#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace orvo {

namespace {

constexpr int kWaitMs = 5000;  // for a window to be shown and active, or for a key to arrive
constexpr int kWatchdogMs = 15000;
constexpr int kSettleMs = 300;  // for a key that should change nothing to have arrived  // a modal dialog
                                // still open by then is closed, so that the test fails

// Waits until the toolkit sends keys to `window`: it takes them for the window it last saw get the focus,
// which may lag behind the one the window manager has just focused.
bool WaitForKeyFocus(QWidget& window)
{
    return QTest::qWaitFor([&window]() { return QGuiApplication::focusWindow() == window.windowHandle(); },
                           kWaitMs);
}

// Presses a key as the user would: the X server sends it to the window that has the input focus.
void PressKey(const char* key)
{
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QString::fromLatin1(key)}),
              0);
}

class RealWindowTest : public EditorTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server: ctest runs this program through tests/desktop/run_under_x.sh";
        StartEditor();
        Open(WriteDump(QStringLiteral("dump.syx"), TestDump()));
        ASSERT_TRUE(WaitForKeyFocus(Frame()));
    }
};

// The frame opens with the focus on the form's first control, the program scroll bar, and Up and Down step
// the program as the bar's arrows do, wrapping from 1 to 100.
TEST_F(RealWindowTest, ArrowKeysStepTheProgramFromTheScrollBar)
{
    EXPECT_EQ(QApplication::focusWidget(), &ScrollBar());
    PressKey("Up");
    EXPECT_TRUE(QTest::qWaitFor([this]() { return View().m_nProgram == 2; }, kWaitMs));
    EXPECT_EQ(Text(IDC_PROGRAM_NAME), PaddedName("Prog2"));
    PressKey("Down");
    PressKey("Down");
    EXPECT_TRUE(QTest::qWaitFor([this]() { return View().m_nProgram == 100; }, kWaitMs));
    EXPECT_EQ(ScrollBar().value(), 100);
}

// Enter in the editor as it opens presses OK: the program comes back as OK gives it back, and the view marks
// it changed. Before, the focus lay on the chain's "-", which took Enter and reset every block.
TEST_F(RealWindowTest, EnterInTheEditorPressesOk)
{
    CEditParamsDlg byClick;
    byClick.m_program = View().m_work;
    std::array<Byte, kProgramSize> expected{};
    {
        const SeamGuard clickOk = InstallDialogAnswerer([](CDialog& open) { return Press(open, IDOK); });
        ASSERT_EQ(byClick.DoModal(), IDOK);
        expected = byClick.m_program.bytes;
    }
    const SeamGuard realRun = InstallDialogAnswerer(DialogAnswerer());
    bool pressed = false;
    QTimer::singleShot(0, [&pressed]() {
        QWidget* editor = QApplication::activeModalWidget();
        if (editor == nullptr || !WaitForKeyFocus(*editor)) return;
        PressKey("Return");
        pressed = true;
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, []() {
        if (QWidget* editor = QApplication::activeModalWidget()) editor->close();
    });
    watchdog.start(kWatchdogMs);
    Click(IDC_EDIT_PARAMETERS);
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(View().m_bModified);
    EXPECT_EQ(View().m_work.bytes, expected);
    EXPECT_EQ(View().m_work.bytes[kChainByte], 1);
}

// Return on a focused push button of the form presses it, as Space does; on the program bar it changes
// nothing, as before.
TEST_F(RealWindowTest, ReturnPressesTheFocusedFormButton)
{
    PressKey("Return");
    QTest::qWait(kSettleMs);
    EXPECT_EQ(View().m_nProgram, 1);
    View().GetDlgItem(IDC_BLOCK_NEXT_F)->setFocus();
    ASSERT_TRUE(QTest::qWaitFor(
        [this]() { return QApplication::focusWidget() == View().GetDlgItem(IDC_BLOCK_NEXT_F); }, kWaitMs));
    PressKey("Return");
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
        PressKey("Tab");
        PressKey("Tab");
        if (!QTest::qWaitFor(
                [dialog]() { return QApplication::focusWidget() == dialog->GetDlgItem(IDC_PROGRAM_LIST); },
                kWaitMs))
            return;
        PressKey("space");
        PressKey("Down");
        PressKey("space");
        const bool gathered = QTest::qWaitFor(
            [dialog]() { return dialog->GetListBox(IDC_HELD_LIST).GetCount() == 2; }, kWaitMs);
        held = gathered ? 2 : dialog->GetListBox(IDC_HELD_LIST).GetCount();
        PressKey("Return");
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
