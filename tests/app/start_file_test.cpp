// A dump named on the command line or dropped on the main frame opens as one chosen in Open does.
#include "app_test_support.h"
#include "message_box.h"
#include "start_arguments.h"

#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <optional>

namespace orvo {

namespace {

// options holds the words before "--" and afterEnd those behind it, as the parser takes them in
// two lists; files and unknownOption are what it must give back.
struct ArgumentCase {
    const char* what;
    QStringList options;
    QStringList afterEnd;
    QStringList files;
    QString unknownOption;
};

TEST(StartArguments, NamesBeforeAndAfterTheEndOfOptionsAreFilesAndOtherDashesAreUnknownOptions)
{
    // The name "-dump.syx" stands in both lists to show that its place decides: behind the end of
    // options it is a file, before it an unknown option. The unknown option does not stop the
    // collecting, so "ok.syx" after it is still a file.
    const ArgumentCase cases[] = {
        {"nothing", {}, {}, {}, {}},
        {"one file", {"dump.syx"}, {}, {"dump.syx"}, {}},
        {"files in order", {"a.syx", "b.syx"}, {"c.syx"}, {"a.syx", "b.syx", "c.syx"}, {}},
        {"a dash name after --", {}, {"-dump.syx"}, {"-dump.syx"}, {}},
        // After "--" even "--" and a toolkit option's name are file names.
        {"-- twice", {}, {"--", "-style"}, {"--", "-style"}, {}},
        {"a dash name before --", {"-dump.syx", "ok.syx"}, {}, {"ok.syx"}, "-dump.syx"},
        {"a lone dash", {"-"}, {}, {}, "-"},
    };
    for (const ArgumentCase& c : cases) {
        const StartArguments result = ParseStartArguments(c.options, c.afterEnd);
        EXPECT_EQ(result.files, c.files) << c.what;
        EXPECT_EQ(result.unknownOption, c.unknownOption) << c.what;
    }
}

class StartFileTest : public EditorTest {
protected:
    // Program 1 is named "Started", so a test can tell from the name field that this dump was
    // loaded. The path is absolute because it is compared with the document's path and the recent
    // files.
    QString WriteNamed(const QString& fileName)
    {
        TestDump dump;
        dump.SetProgram(1, TestDump::Record(3, "Started"));
        return QFileInfo(WriteDump(fileName, dump)).absoluteFilePath();
    }
    // The bytes are the letters "F0 43", not the values: the first is 'F' (0x46), where a SysEx
    // message starts with 0xF0. Only the name can make this file look like a dump.
    QString WriteText(const QString& fileName)
    {
        const QString path = PathOf(fileName);
        WriteFileBytes(path, {'F', '0', ' ', '4', '3', '\n'});
        return path;
    }
    void Drop(const QList<QUrl>& urls, const QString& text = QString())
    {
        // The mime data lives on the stack and the events only point to it, so the frame must have
        // taken what it needs by the time Drop returns.
        QMimeData data;
        data.setUrls(urls);
        if (!text.isEmpty()) data.setText(text);
        const QPoint centre = Frame().rect().center();
        QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Frame(), &enter);
        m_bDropAccepted = enter.isAccepted();
        // The toolkit sends no drop to a widget that refused the drag, so none is sent here
        // either.
        if (!m_bDropAccepted) return;
        QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Frame(), &drop);
    }
    // The open waits for the end of the drop: wait for the caption, with a bound no run comes near.
    bool CaptionBecomes(const QString& caption)
    {
        // The wait runs the event loop, which lets the postponed open happen, and ends as soon as
        // the caption matches.
        return QTest::qWaitFor([&] { return Frame().windowTitle() == caption; }, 10000);
    }

    // Holds the answer to the latest Drop only; read it before dropping again.
    bool m_bDropAccepted = false;
};

TEST_F(StartFileTest, AStartFileIsOpenedAsOpenOpensIt)
{
    const QString path = WriteNamed(QStringLiteral("Start.syx"));
    StartEditor(path);
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Start.syx - A3 SysEx Editor"));
    EXPECT_EQ(Doc().GetPathName(), path);
    EXPECT_EQ(Text(IDC_PROGRAM_NAME), PaddedName("Started"));
    EXPECT_EQ(App().GetRecentFiles(), QStringList{path});
}

TEST_F(StartFileTest, ARefusedOrMissingStartFileGivesOpensMessageAndLeavesTheEmptyEditor)
{
    struct Case {
        const char* what;
        QString path;
        QString message;
    };
    // Text.syx is written while the table is built, before an editor starts; Missing.syx is only
    // named, never written.
    const Case cases[] = {
        {"text named .syx", WriteText(QStringLiteral("Text.syx")),
         QStringLiteral("Formato del file selezionato non compatibile")},
        {"missing", PathOf(QStringLiteral("Missing.syx")),
         QDir::toNativeSeparators(QFileInfo(PathOf(QStringLiteral("Missing.syx"))).absoluteFilePath()) +
             QStringLiteral(
                 "\nCannot find this file.\nPlease verify that the correct path and file name are given.")},
    };
    // Each row clears the messages and has an editor of its own, so nothing left by one row can
    // satisfy the next.
    for (const Case& c : cases) {
        m_messages.clear();
        StartEditor(c.path);
        ASSERT_EQ(m_messages.size(), 1U) << c.what;
        EXPECT_EQ(m_messages[0].text, c.message) << c.what;
        EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Orvo - A3 SysEx Editor")) << c.what;
        EXPECT_TRUE(Doc().GetPathName().isEmpty()) << c.what;
        EXPECT_TRUE(App().GetRecentFiles().isEmpty()) << c.what;
        StopEditor();
    }
}

TEST_F(StartFileTest, ADroppedDumpIsOpened)
{
    StartEditor();
    // The capital extension checks that case does not matter.
    Drop({QUrl::fromLocalFile(WriteNamed(QStringLiteral("Dropped.SYX")))});
    EXPECT_TRUE(m_bDropAccepted);
    EXPECT_TRUE(CaptionBecomes(QStringLiteral("Dropped.SYX - A3 SysEx Editor")));
    EXPECT_EQ(Text(IDC_PROGRAM_NAME), PaddedName("Started"));
}

// A refusal shows on the pointer only: a stray drop of text or of many files brings no message box.
TEST_F(StartFileTest, AnythingButOneLocalSyxFileIsRefusedWithoutAMessage)
{
    const QUrl dump = QUrl::fromLocalFile(WriteNamed(QStringLiteral("One.syx")));
    struct Case {
        const char* what;
        QList<QUrl> urls;
        QString text;
    };
    const Case cases[] = {
        {"two dumps", {dump, QUrl::fromLocalFile(WriteNamed(QStringLiteral("Two.syx")))}, {}},
        {"another kind of file", {QUrl::fromLocalFile(WriteText(QStringLiteral("notes.txt")))}, {}},
        {"a remote dump", {QUrl(QStringLiteral("https://example.org/one.syx"))}, {}},
        {"plain text naming a dump", {}, dump.toLocalFile()},
    };
    StartEditor();
    for (const Case& c : cases) {
        Drop(c.urls, c.text);
        EXPECT_FALSE(m_bDropAccepted) << c.what;
    }
    // An accepted drop opens its file only later, so the waiting events must run before the
    // absence of a message or a new caption means anything.
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Orvo - A3 SysEx Editor"));
}

// The drop asks about the changed dump first, as Open does; Cancel keeps it open.
TEST_F(StartFileTest, ADropAsksAboutUnsavedWorkFirst)
{
    const QString first = WriteNamed(QStringLiteral("First.syx"));
    StartEditor(first);
    // One "+" stores program 1 under number 2, which changes the dump in memory but not the file.
    // The answer is set before the click because the dialog opens during it.
    Answer(IDD_SAVE_EFFECT, [](CDialog& d) { return Press(d, IDC_SAVE_PLUS), Press(d, IDOK); });
    Click(IDC_SAVE_EFFECT);
    AnswerMessages({IDCANCEL});
    Drop({QUrl::fromLocalFile(WriteNamed(QStringLiteral("Second.syx")))});
    // Cancel leaves the caption as it was, so the wait is for the question itself; it also guards
    // the index below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_messages.empty(); }, 10000));
    EXPECT_EQ(m_messages[0].text, QStringLiteral("Save changes to First.syx?"));
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("First.syx - A3 SysEx Editor"));
    EXPECT_EQ(Doc().GetPathName(), first);
}

}  // namespace

}  // namespace orvo
