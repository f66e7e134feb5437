// Every accelerator in a real window, after each way a user can give the menu bar, a dialog, a control or
// another window the keyboard and take it back: the key runs its command, and the toolkit never finds a key
// bound twice. Before, a menu item and the frame each bound Ctrl+O, Ctrl+S and Ctrl+P, and once the menu bar
// had had the keyboard those keys did nothing at all.
#include "app_test_support.h"
#include "command_ids.h"
#include "real_window_support.h"
#include "resource_ids.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace orvo {

namespace {

// What the toolkit says about keys while a case runs; an ambiguous key is one that does nothing.
QStringList g_keyWarnings;
QtMessageHandler g_previousHandler = nullptr;

void RecordKeyWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("shortcut"), Qt::CaseInsensitive)) g_keyWarnings << message;
    g_previousHandler(type, context, message);
}

class MenuKeysTest;

// One way to give something else the keyboard and take it back; false when a step did not happen.
struct KeyboardTaker {
    const char* name;
    bool (*take)(MenuKeysTest& test);
};

// One accelerator and the visible effect of its command.
struct Accelerator {
    const char* name;
    const char* keys;
    bool storeFirst;  // the dump holds a change its file does not, so that Save has something to write
    bool (*ran)(MenuKeysTest& test);
};

void PrintTo(const KeyboardTaker& taker, std::ostream* out)
{
    *out << taker.name;
}

void PrintTo(const Accelerator& accelerator, std::ostream* out)
{
    *out << accelerator.keys;
}

class MenuKeysTest : public EditorTest,
                     public ::testing::WithParamInterface<std::tuple<KeyboardTaker, Accelerator>> {
public:
    using EditorTest::Frame;
    using EditorTest::m_dialogsOpened;
    using EditorTest::m_fileRequests;
    using EditorTest::View;

    QMenuBar& MenuBar() { return *Frame().menuBar(); }
    bool MenuBarHasTheKeyboard()
    {
        return QTest::qWaitFor([this]() { return QApplication::focusWidget() == &MenuBar(); }, kWaitMs);
    }
    bool MenuBarLetTheKeyboardGo()
    {
        return QTest::qWaitFor([this]() { return QApplication::focusWidget() != &MenuBar(); }, kWaitMs);
    }
    static bool MenuIsOpen(bool open)
    {
        return QTest::qWaitFor([open]() { return (QApplication::activePopupWidget() != nullptr) == open; },
                               kWaitMs);
    }
    bool FrameHasTheKeyboard() { return WaitForKeyFocus(Frame()); }

    QString m_dumpPath;
    // The printer's own dialog after the range: cancelled, so that nothing is printed.
    const SeamGuard m_noPrinting = InstallPrintDialogAnswerer([](const PrintDialogRequest&) {
        PrintDialogAnswer cancelled;
        cancelled.accepted = false;
        return cancelled;
    });
    std::vector<Byte> m_fileBefore;
    std::size_t m_fileRequestsBefore = 0;

protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server: ctest runs this program through tests/desktop/run_under_x.sh";
        g_keyWarnings.clear();
        g_previousHandler = qInstallMessageHandler(RecordKeyWarnings);
        StartEditor();
        m_dumpPath = WriteDump(QStringLiteral("dump.syx"), TestDump());
        Open(m_dumpPath);
        ASSERT_TRUE(FrameHasTheKeyboard());
        if (std::get<Accelerator>(GetParam()).storeFirst) {
            Answer(IDD_SAVE_EFFECT, [](CDialog& d) { return Press(d, IDC_SAVE_PLUS), Press(d, IDOK); });
            Click(IDC_SAVE_EFFECT);
        }
        m_fileBefore = ReadFileBytes(m_dumpPath);
        m_fileRequestsBefore = m_fileRequests.size();
    }

    void TearDown() override
    {
        if (g_previousHandler != nullptr) qInstallMessageHandler(g_previousHandler);
        g_previousHandler = nullptr;
    }
};

bool TakeNothing(MenuKeysTest&)
{
    return true;
}

// Alt alone leaves the menu bar with the keyboard, its first menu marked.
bool AltAlone(MenuKeysTest& test)
{
    return PressKey("alt") && test.MenuBarHasTheKeyboard();
}

bool AltTwice(MenuKeysTest& test)
{
    return AltAlone(test) && PressKey("alt") && test.MenuBarLetTheKeyboardGo();
}

// Escape closes the open menu and leaves the menu bar with the keyboard.
bool AltFThenEscape(MenuKeysTest&)
{
    return PressKey("alt+f") && MenuKeysTest::MenuIsOpen(true) && PressKey("Escape") &&
           MenuKeysTest::MenuIsOpen(false);
}

bool AltFThenEscapeTwice(MenuKeysTest& test)
{
    return AltFThenEscape(test) && PressKey("Escape") && test.MenuBarLetTheKeyboardGo();
}

// F10 opens nothing on this desktop; the key must not leave anything behind that eats the next one.
bool F10ThenEscape(MenuKeysTest&)
{
    if (!PressKey("F10")) return false;
    QTest::qWait(kSettleMs);
    if (QApplication::activePopupWidget() != nullptr && !PressKey("Escape")) return false;
    return MenuKeysTest::MenuIsOpen(false);
}

bool MouseOnFileThenEscape(MenuKeysTest& test)
{
    QMenuBar& bar = test.MenuBar();
    const QPoint file = bar.actionGeometry(bar.actions().first()).center();
    return ClickAt(bar, file) && MenuKeysTest::MenuIsOpen(true) && PressKey("Escape") &&
           MenuKeysTest::MenuIsOpen(false);
}

// The About box in a real modal run, closed with Escape.
bool DialogOpenedAndClosed(MenuKeysTest& test)
{
    const SeamGuard realRun = InstallDialogAnswerer(DialogAnswerer());
    bool closed = false;
    QTimer::singleShot(0, [&closed]() {
        QWidget* about = QApplication::activeModalWidget();
        closed = about != nullptr && WaitForKeyFocus(*about) && PressKey("Escape");
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, []() {
        if (QWidget* open = QApplication::activeModalWidget()) open->close();
    });
    watchdog.start(kWatchdogMs);
    test.Frame().RouteCommand(ID_APP_ABOUT);
    return closed && test.FrameHasTheKeyboard();
}

bool FocusOnAFormButton(MenuKeysTest& test)
{
    QWidget* volume = test.View().GetDlgItem(IDC_VOLUME);
    volume->setFocus(Qt::TabFocusReason);
    return QTest::qWaitFor([volume]() { return QApplication::focusWidget() == volume; }, kWaitMs);
}

bool AnotherWindowActivatedAndBack(MenuKeysTest& test)
{
    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    if (!WaitForKeyFocus(other)) return false;
    test.Frame().activateWindow();
    return test.FrameHasTheKeyboard();
}

const KeyboardTaker kTakers[] = {
    {"Nothing", TakeNothing},
    {"AltAlone", AltAlone},
    {"AltTwice", AltTwice},
    {"AltFThenEscape", AltFThenEscape},
    {"AltFThenEscapeTwice", AltFThenEscapeTwice},
    {"F10ThenEscape", F10ThenEscape},
    {"MouseOnFileThenEscape", MouseOnFileThenEscape},
    {"DialogOpenedAndClosed", DialogOpenedAndClosed},
    {"FocusOnAFormButton", FocusOnAFormButton},
    {"AnotherWindowActivatedAndBack", AnotherWindowActivatedAndBack},
};

bool NewRan(MenuKeysTest& test)
{
    return QTest::qWaitFor([&test]() { return !test.Frame().windowTitle().contains("dump.syx"); }, kWaitMs);
}

bool OpenAskedForAFile(MenuKeysTest& test)
{
    return QTest::qWaitFor([&test]() { return test.m_fileRequests.size() > test.m_fileRequestsBefore; },
                           kWaitMs);
}

bool SaveWroteTheFile(MenuKeysTest& test)
{
    return QTest::qWaitFor([&test]() { return ReadFileBytes(test.m_dumpPath) != test.m_fileBefore; },
                           kWaitMs);
}

bool PrintAskedForTheRange(MenuKeysTest& test)
{
    return QTest::qWaitFor(
        [&test]() {
            const std::vector<int>& opened = test.m_dialogsOpened;
            return std::find(opened.begin(), opened.end(), IDD_PROGRAM_PRINT) != opened.end();
        },
        kWaitMs);
}

const Accelerator kAccelerators[] = {
    {"New", "ctrl+n", false, NewRan},
    {"Open", "ctrl+o", false, OpenAskedForAFile},
    {"Save", "ctrl+s", true, SaveWroteTheFile},
    {"Print", "ctrl+p", false, PrintAskedForTheRange},
};

TEST_P(MenuKeysTest, AcceleratorRunsItsCommandWhateverHadTheKeyboard)
{
    const auto& [taker, accelerator] = GetParam();
    ASSERT_TRUE(taker.take(*this)) << "the user's steps before the key did not happen";
    ASSERT_TRUE(PressKey(accelerator.keys));
    EXPECT_TRUE(accelerator.ran(*this)) << accelerator.keys << " did nothing";
    EXPECT_EQ(g_keyWarnings, QStringList());
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuKeysTest,
                         ::testing::Combine(::testing::ValuesIn(kTakers), ::testing::ValuesIn(kAccelerators)),
                         [](const auto& row) {
                             return std::string(std::get<KeyboardTaker>(row.param).name) +
                                    std::get<Accelerator>(row.param).name;
                         });

}  // namespace

}  // namespace orvo
