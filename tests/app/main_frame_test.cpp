// The main frame's placement in the profile: restored at creation, written on every close request.
#include "app_test_support.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace orvo {

namespace {

constexpr const char* kStored = "0,1,-1,-1,-1,-1,40,30,640,430";

class FrameTest : public EditorTest {
protected:
    void WriteProfile(const QString& text)
    {
        QFile file(ProfilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    }
    QString ReadProfile()
    {
        QFile file(ProfilePath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    void CloseEditor() { Frame().close(); }
    // The placement a frame gets when the profile names none.
    QRect DefaultGeometry()
    {
        StartEditor();
        const QRect geometry = Frame().normalGeometry();
        StopEditor();
        QFile::remove(ProfilePath());
        return geometry;
    }
};

TEST_F(FrameTest, StoredPlacementIsRestoredAndWrittenBackOnClose)
{
    WriteProfile(QStringLiteral("[Settings]\nWindowPos=%1\n").arg(QLatin1String(kStored)));
    StartEditor();
    EXPECT_EQ(Frame().normalGeometry(), QRect(40, 30, 600, 400));
    CloseEditor();
    EXPECT_EQ(ReadProfile(), QStringLiteral("[Settings]\nWindowPos=%1\n").arg(QLatin1String(kStored)));
}

// The placement is restored before the frame is first shown, so the frame shows with the stored show command.
TEST_F(FrameTest, StoredMaximizedPlacementShowsTheFrameMaximized)
{
    WriteProfile(QStringLiteral("[Settings]\nWindowPos=0,3,-1,-1,-1,-1,40,30,640,430\n"));
    StartEditor();
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_TRUE(Frame().IsZoomed());
}

TEST_F(FrameTest, FirstCloseWritesTheFramesOwnPlacement)
{
    StartEditor();
    const QRect geometry = Frame().normalGeometry();
    CloseEditor();
    EXPECT_EQ(ReadProfile(), QStringLiteral("[Settings]\nWindowPos=0,1,-1,-1,-1,-1,%1,%2,%3,%4\n")
                                 .arg(geometry.left())
                                 .arg(geometry.top())
                                 .arg(geometry.left() + geometry.width())
                                 .arg(geometry.top() + geometry.height()));
}

TEST_F(FrameTest, MaximizedFrameStoresRestoreToMaximized)
{
    WriteProfile(QStringLiteral("[Settings]\nWindowPos=%1\n").arg(QLatin1String(kStored)));
    StartEditor();
    Frame().showMaximized();
    CloseEditor();
    EXPECT_EQ(ReadProfile(), QStringLiteral("[Settings]\nWindowPos=2,3,-1,-1,-1,-1,40,30,640,430\n"));
}

// Other sections and keys of the profile are kept, and the recent files are written at the end of the run.
TEST_F(FrameTest, CloseKeepsOtherEntriesAndAddsTheRecentFiles)
{
    const QString kept = QStringLiteral("[Settings]\nWindowPos=%1\nPreviewPages=2\n[Other]\nKey=a, b\n")
                             .arg(QLatin1String(kStored));
    WriteProfile(kept);
    StartEditor();
    const QString path = WriteDump(QStringLiteral("dump.syx"), TestDump());
    Open(path);
    CloseEditor();
    EXPECT_EQ(ReadProfile(),
              kept + QStringLiteral("[Recent File List]\nFile1=%1\n").arg(Doc().GetPathName()));
}

class MalformedPlacementTest : public FrameTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MalformedPlacementTest, KeepsTheDefaultPlacement)
{
    const QRect defaultGeometry = DefaultGeometry();
    WriteProfile(QStringLiteral("[Settings]\nWindowPos=%1\n").arg(QLatin1String(GetParam())));
    StartEditor();
    EXPECT_EQ(Frame().normalGeometry(), defaultGeometry);
}

INSTANTIATE_TEST_SUITE_P(Values, MalformedPlacementTest,
                         ::testing::Values("", "0,1,40,30", "0,1,-1,-1,-1,-1,40,30,640",
                                           "x,1,-1,-1,-1,-1,40,30,640,430", "0;1;-1;-1;-1;-1;40;30;640;430"));

TEST_F(FrameTest, TextAfterTheTenthNumberIsIgnored)
{
    WriteProfile(QStringLiteral("[Settings]\nWindowPos=%1,77 and more\n").arg(QLatin1String(kStored)));
    StartEditor();
    EXPECT_EQ(Frame().normalGeometry(), QRect(40, 30, 600, 400));
}

// A frame closed while minimised must not start minimised: without a task bar the user would see nothing.
TEST_F(FrameTest, StoredMinimizedPlacementStartsAsANormalWindow)
{
    WriteProfile(QStringLiteral("[Settings]\nWindowPos=0,2,-1,-1,-1,-1,40,30,640,430\n"));
    StartEditor();
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_FALSE(Frame().isMinimized());
    EXPECT_FALSE(Frame().IsZoomed());
    EXPECT_EQ(Frame().normalGeometry(), QRect(40, 30, 600, 400));
}

TEST_F(FrameTest, StoredMinimizedFromMaximizedStartsMaximized)
{
    WriteProfile(QStringLiteral("[Settings]\nWindowPos=2,2,-1,-1,-1,-1,40,30,640,430\n"));
    StartEditor();
    EXPECT_FALSE(Frame().isMinimized());
    EXPECT_TRUE(Frame().IsZoomed());
}

// A rectangle from a monitor that is gone comes onto the screen of this start, its size kept.
TEST_F(FrameTest, StoredRectangleOffEveryScreenIsMovedOntoTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const int left = screen.right() + 1000;
    WriteProfile(
        QStringLiteral("[Settings]\nWindowPos=0,1,-1,-1,-1,-1,%1,30,%2,230\n").arg(left).arg(left + 300));
    StartEditor();
    const QRect shown = Frame().normalGeometry();
    EXPECT_EQ(shown.size(), QSize(300, 200));
    EXPECT_TRUE(screen.contains(shown)) << shown.x() << "," << shown.y();
}

}  // namespace

}  // namespace orvo
