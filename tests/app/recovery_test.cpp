// Unsaved work in the recovery file: kept after every step, gone when saved or given up, offered at the
// next start when its editor stopped without saving, and refused whole when it is damaged.
#include "app_test_support.h"
#include "command_ids.h"
#include "local_path.h"
#include "recovery_file.h"
#include "recovery_offer.h"
#include "recovery_state.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace orvo {

namespace {

const QString kRecoveryPattern = QStringLiteral("*.orvo-unsaved");
const QString kQuestionEnd =
    QStringLiteral(" was not saved when the editor last stopped. Restore the unsaved changes?");

class RecoveryTest : public EditorTest {
protected:
    void OpenDump()
    {
        TestDump dump;
        dump.SetProgram(1, TestDump::Record(2, "First"));
        dump.SetProgram(2, TestDump::Record(3, "Second"));
        dump.RenewChecksums();
        m_path = WriteDump(QStringLiteral("dump.syx"), dump);
        Open(m_path);
    }

    QStringList RecoveryFiles() const
    {
        return QDir(StateFolder()).entryList({kRecoveryPattern}, QDir::Files);
    }
    std::vector<Byte> OnlyRecoveryFile() const
    {
        const QStringList files = RecoveryFiles();
        EXPECT_EQ(files.size(), 1);
        return files.empty() ? std::vector<Byte>() : ReadFileBytes(StateFolder() + u'/' + files.front());
    }

    // A store of program 1 with volume 9 as program 2: a dump change and a view change in one step.
    void StoreChangedProgram()
    {
        Answer(IDD_VOLUME, [](CDialog& d) { return Press(d, IDC_VOLUME_PLUS, 4), Press(d, IDOK); });
        Click(IDC_VOLUME);
        Answer(IDD_SAVE_EFFECT, [](CDialog& d) { return Press(d, IDC_SAVE_PLUS), Press(d, IDOK); });
        Click(IDC_SAVE_EFFECT);
    }

    // What an editor that was killed leaves: its last recovery file, no longer held.
    static void LeaveRecoveryFile(const std::vector<Byte>& bytes)
    {
        RecoveryFile left;
        ASSERT_TRUE(left.Write(bytes).ok());
    }

    // An editor that stored a changed program and was then killed.
    void LeaveStoredWork()
    {
        StartEditor();
        OpenDump();
        StoreChangedProgram();
        const std::vector<Byte> kept = OnlyRecoveryFile();
        StopEditor();
        LeaveRecoveryFile(kept);
    }

    void ExpectRestoreQuestion(std::size_t index)
    {
        ASSERT_GT(m_messages.size(), index);
        const MessageBoxRequest& box = m_messages[index];
        EXPECT_TRUE(box.text.startsWith(m_path + QStringLiteral(" (changed "))) << box.text.toStdString();
        EXPECT_TRUE(box.text.endsWith(kQuestionEnd)) << box.text.toStdString();
        EXPECT_EQ(box.buttons, MessageButtons::YesNo);
    }

    QString m_path;
};

// The file holds the state of the last step, byte for byte, and only the user may read it.
TEST_F(RecoveryTest, EveryStepIsKeptAndGoesWhenTheDumpIsAsSaved)
{
    StartEditor();
    OpenDump();
    EXPECT_TRUE(RecoveryFiles().empty()) << "an opened dump has nothing unsaved";
    StoreChangedProgram();
    RecoveryDecodeResult kept = DecodeRecovery(OnlyRecoveryFile());
    ASSERT_EQ(kept.status, RecoveryDecode::Ok);
    EXPECT_EQ(kept.state->image.bytes, Doc().Image().bytes);
    EXPECT_EQ(kept.state->work, View().m_work.bytes);
    EXPECT_EQ(kept.state->program, 2);
    EXPECT_EQ(FromLocalPath(kept.state->path), m_path);
#ifndef _WIN32
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(StateFolder() + u'/' + RecoveryFiles().front()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
#endif

    Frame().RouteCommand(ID_EDIT_UNDO);  // the volume step: the store is undone, the dump is as opened
    kept = DecodeRecovery(OnlyRecoveryFile());
    ASSERT_EQ(kept.status, RecoveryDecode::Ok);
    EXPECT_EQ(kept.state->program, 1);
    Frame().RouteCommand(ID_EDIT_UNDO);
    EXPECT_TRUE(RecoveryFiles().empty()) << "undone to the saved point";
    Frame().RouteCommand(ID_EDIT_REDO);
    EXPECT_EQ(RecoveryFiles().size(), 1);
    Frame().RouteCommand(ID_FILE_SAVE);
    EXPECT_TRUE(RecoveryFiles().empty()) << "saved";
    Click(IDC_BLOCK_CHECK_A);
    EXPECT_EQ(RecoveryFiles().size(), 1);
    StopEditor();
    EXPECT_TRUE(QDir(StateFolder()).entryList(QDir::Files).isEmpty()) << "a clean exit leaves nothing";
}

// Yes brings the dump back unsaved under its path, and Save writes it there.
TEST_F(RecoveryTest, YesRestoresTheDumpAndTheWorkingProgramUnsaved)
{
    StartEditor();
    OpenDump();
    StoreChangedProgram();
    Click(IDC_BLOCK_CHECK_B);
    const std::vector<Byte> kept = OnlyRecoveryFile();
    const DumpImage image = Doc().Image();
    const WorkProgram work = View().m_work;
    StopEditor();
    LeaveRecoveryFile(kept);
    m_messages.clear();
    AnswerMessages({IDYES});
    StartEditor();
    ASSERT_EQ(m_messages.size(), 1u);
    ExpectRestoreQuestion(0);
    EXPECT_EQ(Doc().Image().bytes, image.bytes);
    EXPECT_EQ(View().m_work.bytes, work.bytes);
    EXPECT_EQ(View().m_nProgram, 2);
    EXPECT_EQ(Text(IDC_PROGRAM_NUMBER), QStringLiteral("002"));
    EXPECT_EQ(Doc().GetPathName(), m_path);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(RecoveryFiles().size(), 1) << "the restored work is still unsaved";
    Frame().RouteCommand(ID_FILE_SAVE);
    EXPECT_EQ(DecodeTestFile(ReadFileBytes(m_path))[kFirstRecord + 64 + kVolume], 9);
    EXPECT_TRUE(RecoveryFiles().empty());
}

// The file changed on disk after the kill: Save asks before it overwrites the other program's version.
TEST_F(RecoveryTest, SaveOfARestoredDumpAsksWhenItsFileChangedMeanwhile)
{
    LeaveStoredWork();
    TestDump other;
    other.SetProgram(1, TestDump::Record(4, "Other"));
    other.WriteTo(m_path, 1);
    const std::vector<Byte> otherFile = ReadFileBytes(m_path);
    AnswerMessages({IDYES, IDNO});
    m_messages.clear();
    StartEditor();
    Frame().RouteCommand(ID_FILE_SAVE);
    ASSERT_EQ(m_messages.size(), 2u);
    EXPECT_TRUE(m_messages[1].text.contains(QStringLiteral("dump.syx"))) << m_messages[1].text.toStdString();
    EXPECT_EQ(ReadFileBytes(m_path), otherFile) << "No keeps the other program's file";
}

TEST_F(RecoveryTest, NoRemovesTheRecoveryFile)
{
    LeaveStoredWork();
    m_messages.clear();
    AnswerMessages({IDNO});
    StartEditor();
    ExpectRestoreQuestion(0);
    EXPECT_FALSE(Doc().IsLoaded());
    EXPECT_TRUE(QDir(StateFolder()).entryList(QDir::Files).isEmpty());
    StopEditor();
    m_messages.clear();
    StartEditor();
    EXPECT_TRUE(m_messages.empty());
}

// A damaged or foreign file is named, nothing of it is taken, and it stays for the user to look at.
TEST_F(RecoveryTest, DamagedOrForeignFileIsRefusedAndLeftAlone)
{
    StartEditor();
    OpenDump();
    StoreChangedProgram();
    std::vector<Byte> damaged = OnlyRecoveryFile();
    StopEditor();
    damaged[damaged.size() / 2] ^= 1;
    for (const std::vector<Byte>& bytes : {damaged, std::vector<Byte>{'s', 'o', 'm', 'e'}}) {
        QDir(StateFolder()).removeRecursively();
        LeaveRecoveryFile(bytes);
        m_messages.clear();
        StartEditor();
        ASSERT_EQ(m_messages.size(), 1u);
        EXPECT_TRUE(m_messages[0].text.contains(QStringLiteral("is no recovery file of this editor")));
        EXPECT_EQ(m_messages[0].buttons, MessageButtons::Ok);
        EXPECT_FALSE(Doc().IsLoaded());
        EXPECT_EQ(OnlyRecoveryFile(), bytes);
        StopEditor();
    }
}

// The file of an editor that still runs is its own: another editor started meanwhile does not offer it.
TEST_F(RecoveryTest, FileOfARunningEditorIsNotOffered)
{
    StartEditor();
    OpenDump();
    StoreChangedProgram();
    const std::vector<Byte> kept = OnlyRecoveryFile();
    StopEditor();
    {
        RecoveryFile running;
        ASSERT_TRUE(running.Write(kept).ok());
        m_messages.clear();
        StartEditor();
        EXPECT_TRUE(m_messages.empty());
        OpenDump();
        Click(IDC_BLOCK_CHECK_A);  // this editor keeps its own file beside the running one's
        EXPECT_EQ(RecoveryFiles().size(), 2);
        StopEditor();
        EXPECT_EQ(RecoveryFiles().size(), 1);
    }
    m_messages.clear();
    AnswerMessages({IDYES});
    StartEditor();
    ExpectRestoreQuestion(0);
}

// The question comes before the start file is opened; that open then asks about the restored work.
TEST_F(RecoveryTest, RecoveryQuestionComesBeforeTheStartFile)
{
    LeaveStoredWork();
    TestDump other;
    other.SetProgram(1, TestDump::Record(5, "Other"));
    const QString otherPath = WriteDump(QStringLiteral("other.syx"), other);
    m_messages.clear();
    AnswerMessages({IDYES, IDCANCEL});
    StartEditor(otherPath);
    ASSERT_EQ(m_messages.size(), 2u);
    ExpectRestoreQuestion(0);
    EXPECT_EQ(m_messages[1].text, QStringLiteral("Save changes to dump.syx?"));
    EXPECT_EQ(Doc().GetPathName(), m_path) << "cancelled: the restored dump stays";
}

#ifndef _WIN32
// A state folder of another user's is refused: the work is not written there, and the user is told once.
TEST_F(RecoveryTest, StateFolderOfAnotherUserIsRefused)
{
    if (geteuid() != 0) GTEST_SKIP() << "giving a folder to another user needs root";
    constexpr uid_t kOtherUser = 54321;
    ASSERT_TRUE(QDir().mkpath(StateFolder()));
    ASSERT_EQ(chown(QFile::encodeName(StateFolder()).constData(), kOtherUser, kOtherUser), 0);
    StartEditor();
    OpenDump();
    m_messages.clear();
    StoreChangedProgram();
    Click(IDC_BLOCK_CHECK_A);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_TRUE(m_messages[0].text.startsWith(QStringLiteral("The unsaved changes cannot be kept")));
    EXPECT_TRUE(QDir(StateFolder()).entryList(QDir::Files).isEmpty());
}
#endif

}  // namespace

}  // namespace orvo
