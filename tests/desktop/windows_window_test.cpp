// The editor in a real window of Qt's Windows platform, run under Wine on a virtual X server: keys come
// through the system's own input queue, as a keyboard's would, to the window that has the focus.
#include "app_test_support.h"
#include "command_ids.h"
#include "resource_ids.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>
#include <windows.h>

namespace orvo {

namespace {

constexpr int kWaitMs =
    30000;  // generous for a loaded machine, for a window to be shown and active, or for a key to arrive

// Presses `key` with the modifier keys held, then lets them all go, through SendInput.
void PressKeys(WORD key, std::vector<WORD> modifiers = {})
{
    std::vector<INPUT> inputs;
    const auto add = [&inputs](WORD code, DWORD flags) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = code;
        input.ki.dwFlags = flags;
        inputs.push_back(input);
    };
    for (WORD modifier : modifiers)
        add(modifier, 0);
    add(key, 0);
    add(key, KEYEVENTF_KEYUP);
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
        add(*it, KEYEVENTF_KEYUP);
    ASSERT_EQ(SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)), inputs.size());
}

// Program n of a saved file, read without the editor's loader.
TestRecord RecordOnDisk(const QString& path, int n)
{
    const std::array<Byte, kDumpSize> dump = DecodeTestFile(ReadFileBytes(path));
    TestRecord record{};
    std::copy_n(dump.begin() + static_cast<std::ptrdiff_t>(kFirstRecord + kProgramSize * std::size_t(n - 1)),
                kProgramSize, record.begin());
    return record;
}

class WindowsWindowTest : public EditorTest {
protected:
    // The editor with a dump open, its window shown and active, the focus where it starts.
    QString StartWithADump()
    {
        StartEditor();
        const QString path = WriteDump(QStringLiteral("dump.syx"), TestDump());
        Open(path);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Frame(), kWaitMs));
        Frame().activateWindow();  // a window manager may hold back a new window's focus
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Frame(), kWaitMs));
        EXPECT_TRUE(QTest::qWaitFor([this]() { return ScrollBar().hasFocus(); }, kWaitMs));
        return path;
    }

    // The program shown stored as the next one up, through the Save effect dialog.
    void StoreAsNext()
    {
        Answer(IDD_SAVE_EFFECT, [](CDialog& d) { return Press(d, IDC_SAVE_PLUS), Press(d, IDOK); });
        Click(IDC_SAVE_EFFECT);
    }
};

// Open a dump, step a program with the up arrow, store it, save with Ctrl+S, change it again and leave with
// Alt+F4: the window's question comes, Yes saves, and the file holds both stores.
TEST_F(WindowsWindowTest, OpenStepStoreSaveAndExitWithTheQuestion)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("windows"));
    const QString path = StartWithADump();
    ASSERT_FALSE(HasFailure());

    PressKeys(VK_UP);
    ASSERT_TRUE(QTest::qWaitFor([this]() { return View().m_nProgram == 2; }, kWaitMs));
    StoreAsNext();  // program 2 as program 3
    ASSERT_TRUE(Doc().IsModified());
    PressKeys('S', {VK_CONTROL});
    ASSERT_TRUE(QTest::qWaitFor([this]() { return !Doc().IsModified(); }, kWaitMs));
    EXPECT_EQ(RecordOnDisk(path, 3), TestDump().Program(2));

    StoreAsNext();  // program 3, the same record, as program 4
    AnswerMessages({IDYES});
    PressKeys(VK_F4, {VK_MENU});
    ASSERT_TRUE(QTest::qWaitFor([this]() { return !Frame().isVisible(); }, kWaitMs));
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].text, QStringLiteral("Save changes to dump.syx?"));
    EXPECT_EQ(RecordOnDisk(path, 4), TestDump().Program(2));
}

// The main window as a Windows user sees it, held against a stored picture: the toolkit's Windows style and
// the faces of Wine's own fonts (a fallback face, or a font without a letter, changes the pixels).
TEST_F(WindowsWindowTest, MainWindowShowsTheHeldPicture)
{
    StartWithADump();
    ASSERT_FALSE(HasFailure());
    const QImage drawn = Frame().grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString heldPath = QStringLiteral(ORVO_WINDOWS_PICTURE);
    if (drawn == QImage(heldPath).convertToFormat(QImage::Format_RGB32)) return;
    const QString fresh = QDir::temp().filePath(QStringLiteral("orvo-windows-main-window.png"));
    drawn.save(fresh);
    FAIL() << "the main window no longer shows " << heldPath.toStdString() << " (now: " << fresh.toStdString()
           << "); where the change is meant, copy that picture over the held one";
}

}  // namespace

}  // namespace orvo
