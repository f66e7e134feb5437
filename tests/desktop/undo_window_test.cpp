// Undo in a real window: Ctrl+Z from the X server takes back a store over another program, and Ctrl+S then
// writes the old bytes.
#include "app_test_support.h"
#include "real_window_support.h"
#include "resource_ids.h"

#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace orvo {

namespace {

// Drives the editor with real key presses and judges the result by the bytes of the dump on disk.
// SetUp opens a dump whose programs 1 and 2 differ, so storing one over the other must change the
// file. The test then saves, undoes and saves again, polling after each key press.
class UndoWindowTest : public EditorTest {
protected:
    void SetUp() override
    {
        // The skip returns from SetUp, and gtest then leaves the test body out.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server: ctest runs this program through tests/desktop/run_under_x.sh";
        StartEditor();
        TestDump dump;
        dump.SetProgram(1, TestDump::Record(1, "First"));
        dump.SetProgram(2, TestDump::Record(2, "Second"));
        dump.RenewChecksums();
        m_path = WriteDump(QStringLiteral("dump.syx"), dump);
        Open(m_path);
        ASSERT_TRUE(WaitForKeyFocus(Frame()));
    }

    bool FileBecomes(const std::vector<Byte>& bytes)
    {
        return QTest::qWaitFor([&]() { return ReadFileBytes(m_path) == bytes; }, kWaitMs);
    }

    QString m_path;
};

TEST_F(UndoWindowTest, CtrlZTakesBackAStoreAndCtrlSWritesTheOldBytes)
{
    const std::vector<Byte> opened = ReadFileBytes(m_path);
    Answer(IDD_SAVE_EFFECT, [](CDialog& d) { return Press(d, IDC_SAVE_PLUS), Press(d, IDOK); });
    Click(IDC_SAVE_EFFECT);  // program 1 over program 2
    ASSERT_TRUE(PressKey("ctrl+s"));
    // Without this wait the last comparison could pass on a file that was never written.
    ASSERT_TRUE(QTest::qWaitFor([&]() { return ReadFileBytes(m_path) != opened; }, kWaitMs));
    ASSERT_TRUE(PressKey("ctrl+z"));
    ASSERT_TRUE(QTest::qWaitFor([this]() { return View().m_nProgram == 1; }, kWaitMs));
    EXPECT_EQ(Text(IDC_PROGRAM_NUMBER), QStringLiteral("001"));
    // The undo departs from the bytes just saved, so the document counts as changed again.
    EXPECT_TRUE(Doc().IsModified());
    ASSERT_TRUE(PressKey("ctrl+s"));
    EXPECT_TRUE(FileBecomes(opened));
    EXPECT_FALSE(Doc().IsModified());
}

}  // namespace

}  // namespace orvo
