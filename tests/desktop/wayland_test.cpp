// The editor on a real Wayland compositor: its window is shown there, and a dump is opened, stepped through,
// changed and saved.
#include "app_test_support.h"
#include "command_ids.h"

#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace orvo {

namespace {

class WaylandTest : public EditorTest {};

TEST_F(WaylandTest, ADumpIsOpenedSteppedAndSavedInAWaylandWindow)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"));
    TestDump dump;
    dump.SetProgram(1, TestDump::Record(1, "First"));
    dump.SetProgram(2, TestDump::Record(2, "Second"));
    dump.RenewChecksums();
    const QString path = WriteDump(QStringLiteral("Wayland.syx"), dump);

    StartEditor(path);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame(), 30000));
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Wayland.syx - A3 SysEx Editor"));
    Scroll(kUp);  // the up arrow steps the number up
    EXPECT_EQ(Text(IDC_PROGRAM_NUMBER), QStringLiteral("002"));
    EXPECT_EQ(Text(IDC_PROGRAM_NAME), PaddedName("Second"));

    // Program 2 stored as program 3, then saved: the file holds it, and the rest as it was.
    Answer(IDD_SAVE_EFFECT, [](CDialog& d) { return Press(d, IDC_SAVE_PLUS), Press(d, IDOK); });
    Click(IDC_SAVE_EFFECT);
    Frame().RouteCommand(ID_FILE_SAVE);
    EXPECT_TRUE(m_messages.empty());
    dump.SetProgram(3, TestDump::Record(2, "Second"));
    dump.RenewChecksums();
    EXPECT_EQ(ReadFileBytes(path), dump.FileBytes());
}

}  // namespace

}  // namespace orvo
