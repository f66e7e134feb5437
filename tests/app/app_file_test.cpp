// The file commands: Open with its dialog, failed opens, recent files, failed saves, Save As, New and
// About.
#include "app_test_support.h"
#include "command_ids.h"
#include "file_dialog.h"
#include "file_error_message.h"
#include "resource_ids.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orvo {

namespace {

constexpr uid_t kUnprivilegedUser = 65534;
constexpr gid_t kUnprivilegedGroup = 65534;
constexpr unsigned kChildHangGuardSeconds = 20;
constexpr int kCannotDrop = 99;

// Runs step in a child process as a user whom permissions bind (root drops to an unprivileged user there)
// and returns the child's exit code; -1 when it did not exit normally.
int RunUnprivileged(const std::function<int()>& step)
{
    const pid_t child = fork();
    if (child == 0) {
        alarm(kChildHangGuardSeconds);
        const bool root = geteuid() == 0;
        if (root &&
            (setgroups(0, nullptr) != 0 || setgid(kUnprivilegedGroup) != 0 || setuid(kUnprivilegedUser) != 0))
            _exit(kCannotDrop);
        _exit(step());
    }
    int status = -1;
    if (child < 0 || waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class FileTest : public EditorTest {
protected:
    void SetUp() override { StartEditor(); }

    // Dump files whose program 1 is named after the file, so that it shows which one is loaded.
    QString MakeDump(const char* name, int sizeChange = 0)
    {
        TestDump dump;
        dump.SetProgram(1, TestDump::Record(1, name));
        std::vector<Byte> bytes = dump.FileBytes(sizeChange > 0 ? sizeChange : 0);
        if (sizeChange < 0) bytes.resize(bytes.size() - static_cast<std::size_t>(-sizeChange));
        const QString path = PathOf(QString::fromLatin1(name) + QStringLiteral(".syx"));
        WriteFileBytes(path, bytes);
        return path;
    }
};

TEST_F(FileTest, OpenAsksForAnExistingExclusiveFile)
{
    const QString path = MakeDump("First");
    Open(path);
    ASSERT_EQ(m_fileRequests.size(), 1u);
    const FileDialogRequest& request = m_fileRequests[0];
    EXPECT_TRUE(request.open);
    EXPECT_EQ(request.title, QStringLiteral("Open Exclusive File"));
    EXPECT_EQ(request.filter, QStringLiteral("System Exclusive (*.syx)|*.syx|All Files (*.*)|*.*||"));
    EXPECT_EQ(request.defaultExt, QStringLiteral("*.syx"));
    EXPECT_EQ(request.initialName, QString());
    EXPECT_EQ(request.flags & (OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST), OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
    EXPECT_TRUE(Doc().IsLoaded());
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("First.syx - A3 SysEx Editor"));
    EXPECT_EQ(Text(IDC_PROGRAM_NAME), PaddedName("First"));
    EXPECT_EQ(App().GetRecentFiles(), QStringList{QFileInfo(path).absoluteFilePath()});
}

TEST_F(FileTest, CancelledOpenLoadsNothing)
{
    Frame().RouteCommand(ID_FILE_OPEN);
    EXPECT_EQ(m_fileRequests.size(), 1u);
    EXPECT_FALSE(Doc().IsLoaded());
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Orvo - A3 SysEx Editor"));
}

class WrongSizeTest : public FileTest, public ::testing::WithParamInterface<int> {};

// The rejected file leaves the loaded dump, its title, its path and the view as they were.
TEST_P(WrongSizeTest, KeepsThePreviousDump)
{
    const QString first = MakeDump("First");
    Open(first);
    Scroll(kUp);
    const DumpImage before = Doc().Image();
    Open(MakeDump("Second", GetParam()));
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].text, QStringLiteral("Formato del file selezionato non compatibile"));
    EXPECT_EQ(m_messages[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(Doc().Image().bytes, before.bytes);
    EXPECT_EQ(Doc().GetPathName(), QFileInfo(first).absoluteFilePath());
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("First.syx - A3 SysEx Editor"));
    EXPECT_EQ(View().m_nProgram, 2);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WrongSizeTest, ::testing::Values(1, -1, 100));

TEST_F(FileTest, WrongSizeFirstFileLeavesNothingLoaded)
{
    Open(MakeDump("Short", -1));
    EXPECT_EQ(m_messages.size(), 1u);
    EXPECT_FALSE(Doc().IsLoaded());
    EXPECT_EQ(Text(IDC_PROGRAM_NAME), QString());
}

// Without an F0 in reach of the leading area the file cannot be held, whatever its size.
TEST_F(FileTest, FileWithoutAnF0InFrontIsRejected)
{
    const QString path = PathOf(QStringLiteral("zeros.syx"));
    WriteFileBytes(path, std::vector<Byte>(4097 + 29198, 0));
    Open(path);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].text, QStringLiteral("Formato del file selezionato non compatibile"));
    EXPECT_FALSE(Doc().IsLoaded());
}

// Nobody writes the fifo: opening it must neither wait for a writer nor load anything.
TEST_F(FileTest, FifoIsRefusedWithoutWaiting)
{
    const QString path = PathOf(QStringLiteral("fifo.syx"));
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    alarm(20);  // an open that waits ends the test program
    Open(path);
    alarm(0);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].text,
              QStringLiteral("Unable to open %1, it is a device, a pipe or a socket, not a file.")
                  .arg(QFileInfo(path).absoluteFilePath()));
    EXPECT_FALSE(Doc().IsLoaded());
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Orvo - A3 SysEx Editor"));
}

TEST_F(FileTest, RecentFileThatNoLongerExistsLeavesTheList)
{
    const QString first = MakeDump("First");
    const QString second = MakeDump("Second");
    Open(first);
    Open(second);
    ASSERT_EQ(App().GetRecentFiles().size(), 2);
    ASSERT_TRUE(QFile::remove(first));
    Frame().RouteCommand(ID_FILE_MRU_FILE1 + 1);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_TRUE(m_messages[0].text.contains(QStringLiteral("Cannot find this file.")));
    EXPECT_EQ(App().GetRecentFiles(), QStringList{QFileInfo(second).absoluteFilePath()});
    EXPECT_EQ(Text(IDC_PROGRAM_NAME), PaddedName("Second"));
}

TEST_F(FileTest, RecentFileOpensTheDump)
{
    const QString first = MakeDump("First");
    Open(first);
    Open(MakeDump("Second"));
    Frame().RouteCommand(ID_FILE_MRU_FILE1 + 1);
    EXPECT_EQ(Doc().GetPathName(), QFileInfo(first).absoluteFilePath());
    EXPECT_EQ(Text(IDC_PROGRAM_NAME), PaddedName("First"));
    EXPECT_EQ(App().GetRecentFiles().front(), QFileInfo(first).absoluteFilePath());
}

// The read-only file is refused with the framework's message and keeps its bytes.
TEST_F(FileTest, SaveOntoAReadOnlyFileShowsTheMessageAndKeepsTheFile)
{
    const QString path = MakeDump("First");
    Open(path);
    Answer(IDD_SAVE_EFFECT, [](CDialog& d) { return Press(d, IDC_SAVE_PLUS), Press(d, IDOK); });
    Click(IDC_SAVE_EFFECT);  // program 1 is now also program 2
    const std::vector<Byte> before = ReadFileBytes(path);
    const auto readOnly =
        QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;  // mode 0444
    ASSERT_TRUE(QFile::setPermissions(path, readOnly));
    m_filePaths.push_back(path);  // where a Save As is asked instead, the same file is chosen
    Frame().RouteCommand(ID_FILE_SAVE);
    ASSERT_EQ(m_messages.size(), 1u);
    const QString expected =
        QStringLiteral("Unable to write to %1, it is read-only or opened by someone else.");
    EXPECT_EQ(m_messages[0].text, expected.arg(Doc().GetPathName()));
    EXPECT_EQ(ReadFileBytes(path), before);
}

// The bytes that stood before the dump are written back in front of it: a save of an unchanged dump gives
// its file byte for byte.
TEST_F(FileTest, SaveKeepsTheBytesBeforeTheDump)
{
    TestDump dump;
    dump.RenewChecksums();
    std::vector<Byte> file = {0x00, 0x41, 0x7F, 0xF7};
    const std::vector<Byte> body = dump.FileBytes();
    file.insert(file.end(), body.begin(), body.end());
    const QString path = PathOf(QStringLiteral("leading.syx"));
    WriteFileBytes(path, file);
    Open(path);
    ASSERT_TRUE(Doc().IsLoaded());
    Frame().RouteCommand(ID_FILE_SAVE);
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(ReadFileBytes(path), file);
}

// The document takes the new file's name, so that the next Save writes there and not over the file opened.
TEST_F(FileTest, SaveAsTakesTheNewFilesPathAndTitle)
{
    const QString first = MakeDump("First");
    Open(first);
    const QString second = PathOf(QStringLiteral("Second.syx"));
    m_filePaths.push_back(second);
    Frame().RouteCommand(ID_FILE_SAVE_AS);
    ASSERT_EQ(m_fileRequests.size(), 2u);  // Open's, then Save As's
    EXPECT_FALSE(m_fileRequests[1].open);
    EXPECT_EQ(m_fileRequests[1].flags & OFN_OVERWRITEPROMPT,
              OFN_OVERWRITEPROMPT);  // an existing file is asked about
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(Doc().GetPathName(), QFileInfo(second).absoluteFilePath());
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Second.syx - A3 SysEx Editor"));
    EXPECT_EQ(ReadFileBytes(second).size(), ReadFileBytes(first).size());
}

// A Save As that cannot write keeps the name of the file the document holds: the next Save must not take a
// file that was never written for the dump's own. Root may write into any folder, so the save runs as an
// unprivileged user in a child process.
TEST_F(FileTest, FailedSaveAsKeepsThePathAndTitle)
{
    const QString first = MakeDump("First");
    Open(first);
    const QString path = Doc().GetPathName();
    const QString title = Frame().windowTitle();
    const QString locked = PathOf(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkdir(locked));
    const auto readAndEnter = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                              QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(locked, readAndEnter));  // mode 0555
    // Mode 0755: the unprivileged user may enter the test's folder.
    ASSERT_TRUE(
        QFile::setPermissions(QFileInfo(first).absolutePath(), readAndEnter | QFileDevice::WriteOwner));
    const QString target = locked + QStringLiteral("/Second.syx");
    m_filePaths.push_back(target);
    enum Fault { kMessages = 1, kPath = 2, kTitle = 4 };
    const int faults = RunUnprivileged([&] {
        Frame().RouteCommand(ID_FILE_SAVE_AS);
        int found = 0;
        if (m_messages.size() != 1) found |= kMessages;
        if (Doc().GetPathName() != path) found |= kPath;
        if (Frame().windowTitle() != title) found |= kTitle;
        return found;
    });
    ASSERT_GE(faults, 0) << "the child did not end normally";
    ASSERT_NE(faults, kCannotDrop) << "could not drop to an unprivileged user";
    EXPECT_EQ(faults & kMessages, 0) << "not one message";
    EXPECT_EQ(faults & kPath, 0) << "the path changed";
    EXPECT_EQ(faults & kTitle, 0) << "the title changed";
    EXPECT_FALSE(QFileInfo::exists(target));
}

struct HeldLockCase {
    const char* name;
    int answer;  // to "Save anyway?"
    bool saved;
};

class HeldLockTest : public FileTest, public ::testing::WithParamInterface<HeldLockCase> {};

// Another program holds the file's lock through a description of its own: the save waits for it in vain
// (the editor's short lock wait, a fraction of a second), then asks; Yes saves without the lock, No leaves
// the file as it was and the document unsaved.
TEST_P(HeldLockTest, SaveAsksWhetherToSaveAnyway)
{
    const HeldLockCase& c = GetParam();
    const QString path = MakeDump("First");
    Open(path);
    Answer(IDD_SAVE_EFFECT, [](CDialog& d) { return Press(d, IDC_SAVE_PLUS), Press(d, IDOK); });
    Click(IDC_SAVE_EFFECT);  // program 1 is now also program 2
    ASSERT_TRUE(Doc().IsModified());
    const std::vector<Byte> before = ReadFileBytes(path);
    const int holder = open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    ASSERT_EQ(fcntl(holder, F_OFD_SETLK, &whole), 0);
    AnswerMessages({c.answer});
    Frame().RouteCommand(ID_FILE_SAVE);
    close(holder);
    ASSERT_GE(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].text, LockedByAnotherQuestion(Doc().GetPathName()));
    EXPECT_EQ(m_messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(ReadFileBytes(path) != before, c.saved);
    EXPECT_EQ(Doc().IsModified(), !c.saved);
}

INSTANTIATE_TEST_SUITE_P(Answers, HeldLockTest,
                         ::testing::Values(HeldLockCase{"YesSaves", IDYES, true},
                                           HeldLockCase{"NoLeavesTheFile", IDNO, false}),
                         [](const auto& row) { return std::string(row.param.name); });

struct SaveAsCase {
    const char* name;
    QString target;   // in the test folder, which also holds the folder "folder"
    QString message;  // %1: the chosen path
};

class SaveAsFailureTest : public FileTest, public ::testing::WithParamInterface<SaveAsCase> {};

// A name or path under which no file can stand is an invalid file name; a missing folder is not found.
TEST_P(SaveAsFailureTest, ShowsTheFrameworkMessageAndKeepsThePath)
{
    const QString dump = MakeDump("First");
    Open(dump);
    ASSERT_TRUE(QDir(PathOf(QString())).mkdir(QStringLiteral("folder")));
    const QString target = PathOf(GetParam().target);
    m_filePaths.push_back(target);
    Frame().RouteCommand(ID_FILE_SAVE_AS);
    ASSERT_EQ(m_messages.size(), 1u);
    const QString& message = GetParam().message;
    EXPECT_EQ(m_messages[0].text, message.contains(u'%') ? message.arg(target) : message);
    EXPECT_EQ(Doc().GetPathName(), QFileInfo(dump).absoluteFilePath());
    EXPECT_EQ(QDir(PathOf(QStringLiteral("folder"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Targets, SaveAsFailureTest,
    ::testing::Values(SaveAsCase{"NameTooLong", QString(300, u'n'), QStringLiteral("Invalid filename.")},
                      SaveAsCase{"FolderName", QStringLiteral("folder"), QStringLiteral("Invalid filename.")},
                      SaveAsCase{"MissingFolder", QStringLiteral("nowhere/take.syx"),
                                 QStringLiteral("%1\nCannot find this file.\nPlease verify that the correct "
                                                "path and file name are given.")}),
    [](const auto& row) { return std::string(row.param.name); });

// Opening the open file again only activates the frame: programs stored since the load stay.
TEST_F(FileTest, OpeningTheSamePathAgainDoesNotReload)
{
    const QString path = MakeDump("First");
    Open(path);
    Scroll(kUp);
    Click(IDC_BLOCK_CHECK_A);
    Answer(IDD_SAVE_EFFECT, [](CDialog& d) { return Press(d, IDOK); });
    Click(IDC_SAVE_EFFECT);
    const DumpImage stored = Doc().Image();
    Open(path);
    EXPECT_EQ(Doc().Image().bytes, stored.bytes);
    EXPECT_EQ(View().m_nProgram, 2);
    EXPECT_TRUE(m_messages.empty());
}

// New keeps the dump and shows it from program 1; the document has no path any more.
TEST_F(FileTest, NewKeepsTheDump)
{
    Open(MakeDump("First"));
    Scroll(kUp);
    Frame().RouteCommand(ID_FILE_NEW);
    EXPECT_TRUE(Doc().IsLoaded());
    EXPECT_EQ(Doc().GetPathName(), QString());
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Orvo - A3 SysEx Editor"));
    EXPECT_EQ(View().m_nProgram, 1);
    EXPECT_EQ(Text(IDC_PROGRAM_NAME), PaddedName("First"));
}

TEST_F(FileTest, AboutShowsTheAboutBox)
{
    Frame().RouteCommand(ID_APP_ABOUT);
    EXPECT_EQ(m_dialogsOpened, std::vector<int>{IDD_ABOUTBOX});
}

}  // namespace

}  // namespace orvo
