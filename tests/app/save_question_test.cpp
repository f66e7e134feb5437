// Unsaved dump changes are never left without a word: when the dump counts as changed, and what Yes, No,
// Cancel and a failed save do on Exit, the close box, New, Open and a recent file.
#include "app_test_support.h"
#include "command_ids.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>

namespace orvo {

namespace {

constexpr const char* kSecondQuestion = "Save changes to Second.syx?";

// Two dumps, each with program 1 named after its file; Second is open and First is the other recent file.
class SaveQuestionTest : public EditorTest {
protected:
    void SetUp() override
    {
        StartEditor();
        m_first = WriteNamed("First");
        m_second = WriteNamed("Second");
        Open(m_first);
        Open(m_second);
    }

    QString WriteNamed(const char* name)
    {
        TestDump dump;
        dump.SetProgram(1, TestDump::Record(1, name));
        return QFileInfo(WriteDump(QString::fromLatin1(name) + QStringLiteral(".syx"), dump))
            .absoluteFilePath();
    }

    // Program 1 stored as program 2: the dump now holds a change its file does not.
    void StoreProgramOneAsTwo()
    {
        Answer(IDD_SAVE_EFFECT, [](CDialog& d) { return Press(d, IDC_SAVE_PLUS), Press(d, IDOK); });
        Click(IDC_SAVE_EFFECT);
    }

    // Program n of a saved file, read without the editor's loader.
    static TestRecord RecordOnDisk(const QString& path, std::size_t n)
    {
        const std::array<Byte, kDumpSize> dump = DecodeTestFile(ReadFileBytes(path));
        TestRecord record{};
        std::copy_n(dump.begin() + static_cast<std::ptrdiff_t>(kFirstRecord + kProgramSize * (n - 1)),
                    kProgramSize, record.begin());
        return record;
    }

    QStringList MessageTexts() const
    {
        QStringList texts;
        for (const MessageBoxRequest& request : m_messages)
            texts << request.text;
        return texts;
    }

    QString m_first;
    QString m_second;
};

enum class Change { None, Store, StoreAsItStands, Paste, StoreThenSave, StoreThenNew };

struct ChangeCase {
    const char* name;
    Change change;
    bool modified;
};

void PrintTo(const ChangeCase& c, std::ostream* out)
{
    *out << c.name;
}

class ModifiedMarkTest : public SaveQuestionTest, public ::testing::WithParamInterface<ChangeCase> {
protected:
    void Make(Change change)
    {
        switch (change) {
        case Change::None:
            break;
        case Change::Store:
            StoreProgramOneAsTwo();
            break;
        case Change::StoreAsItStands:
            Answer(IDD_SAVE_EFFECT, [](CDialog& d) { return Press(d, IDOK); });
            Click(IDC_SAVE_EFFECT);
            break;
        case Change::Paste:
            PasteHeldRecordOntoProgramFive();
            break;
        case Change::StoreThenSave:
            StoreProgramOneAsTwo();
            Frame().RouteCommand(ID_FILE_SAVE);
            break;
        case Change::StoreThenNew:
            StoreProgramOneAsTwo();
            AnswerMessages({IDNO});
            Frame().RouteCommand(ID_FILE_NEW);
            m_messages.clear();
            break;
        }
    }

    void PasteHeldRecordOntoProgramFive()
    {
        const TestRecord held = TestDump::Record(2, "Held");
        std::vector<Byte> holding(kHoldingCount + kProgramSize, 0);  // a count of 1, then the record
        holding[0] = 1;
        std::copy(held.begin(), held.end(), holding.begin() + kHoldingCount);
        WriteFileBytes(PathOf(QStringLiteral("orvo_data.tmp")), holding);
        Answer(IDD_PASTE_PROGRAMS, [](CDialog& d) {
            d.GetListBox(IDC_HELD_LIST).SetCurSel(0);
            d.GetListBox(IDC_PROGRAM_LIST).SetCurSel(4);
            d.Dispatch(IDC_PASTE_PROGRAM, Notify::Clicked);
            return Press(d, IDCANCEL);
        });
        AnswerMessages({IDYES});  // the paste's own question
        Click(IDC_PASTE);
        m_messages.clear();
    }
};

// A store or paste that changes a record marks the dump; a load, a successful save and New leave it
// unmarked, and only a marked dump is asked about on Exit.
TEST_P(ModifiedMarkTest, OnlyAChangedDumpIsAskedAboutOnExit)
{
    Make(GetParam().change);
    EXPECT_EQ(Doc().IsModified(), GetParam().modified);
    Frame().RouteCommand(ID_APP_EXIT);
    EXPECT_EQ(m_messages.size(), GetParam().modified ? 1u : 0u);
    EXPECT_FALSE(Frame().isVisible());
}

INSTANTIATE_TEST_SUITE_P(Changes, ModifiedMarkTest,
                         ::testing::Values(ChangeCase{"AfterALoad", Change::None, false},
                                           ChangeCase{"AfterAStore", Change::Store, true},
                                           ChangeCase{"AfterAStoreThatChangesNoByte", Change::StoreAsItStands,
                                                      false},
                                           ChangeCase{"AfterAPaste", Change::Paste, true},
                                           ChangeCase{"AfterASuccessfulSave", Change::StoreThenSave, false},
                                           ChangeCase{"AfterNew", Change::StoreThenNew, false}),
                         [](const auto& row) { return std::string(row.param.name); });

enum class Leave { Exit, CloseBox, New, Open, RecentFile };
enum class Reply { Yes, No, Cancel, YesButTheSaveFails };

struct LeaveCase {
    const char* name;
    Leave leave;
};

struct ReplyCase {
    const char* name;
    Reply reply;
};

void PrintTo(const LeaveCase& c, std::ostream* out)
{
    *out << c.name;
}

void PrintTo(const ReplyCase& c, std::ostream* out)
{
    *out << c.name;
}

// The ways of leaving the dump, and what shows that it has been left.
class LeaveSteps : public SaveQuestionTest {
protected:
    void LeaveTheDump(Leave leave)
    {
        switch (leave) {
        case Leave::Exit:
            Frame().RouteCommand(ID_APP_EXIT);
            break;
        case Leave::CloseBox:
            Frame().close();
            break;
        case Leave::New:
            Frame().RouteCommand(ID_FILE_NEW);
            break;
        case Leave::Open:
            Open(m_first);
            break;
        case Leave::RecentFile:
            Frame().RouteCommand(ID_FILE_MRU_FILE1 + 1);  // First; entry 1 is Second, the open file
            break;
        }
    }

    bool HasLeft(Leave leave)
    {
        switch (leave) {
        case Leave::Exit:
        case Leave::CloseBox:
            return !Frame().isVisible();
        case Leave::New:
            return Doc().GetPathName().isEmpty();
        case Leave::Open:
        case Leave::RecentFile:
            return Doc().GetPathName() == m_first;
        }
        return false;
    }

    // A folder where the file was: the writer cannot put the new file in its place.
    void MakeTheSaveFail()
    {
        ASSERT_TRUE(QFile::remove(m_second));
        ASSERT_TRUE(QDir().mkdir(m_second));
    }
};

class LeaveTest : public LeaveSteps,
                  public ::testing::WithParamInterface<std::tuple<LeaveCase, ReplyCase>> {};

TEST_P(LeaveTest, AsksOnceAndDoesWhatTheReplySays)
{
    const Leave leave = std::get<0>(GetParam()).leave;
    const Reply reply = std::get<1>(GetParam()).reply;
    StoreProgramOneAsTwo();
    const std::vector<Byte> before = ReadFileBytes(m_second);
    const QStringList recent = App().GetRecentFiles();
    if (reply == Reply::YesButTheSaveFails) MakeTheSaveFail();
    AnswerMessages({reply == Reply::No ? IDNO : reply == Reply::Cancel ? IDCANCEL : IDYES});
    LeaveTheDump(leave);

    ASSERT_FALSE(m_messages.empty());
    EXPECT_EQ(m_messages[0].text, QString::fromLatin1(kSecondQuestion));
    EXPECT_EQ(m_messages[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(m_messages[0].icon, MessageIcon::Warning);
    // Only a failed save adds its own message.
    EXPECT_EQ(m_messages.size(), reply == Reply::YesButTheSaveFails ? 2u : 1u);
    const bool goesOn = reply == Reply::Yes || reply == Reply::No;
    EXPECT_EQ(HasLeft(leave), goesOn);
    if (reply == Reply::Yes) {
        EXPECT_EQ(RecordOnDisk(m_second, 2), TestDump::Record(1, "Second"));
    } else if (reply != Reply::YesButTheSaveFails) {
        EXPECT_EQ(ReadFileBytes(m_second), before);
    }
    // The dump opened in place of the one left starts unmarked, with no step of the old one to undo,
    // whatever was answered about the old one.
    if (goesOn && leave != Leave::Exit && leave != Leave::CloseBox) {
        EXPECT_FALSE(Doc().IsModified());
        EXPECT_FALSE(Doc().History().canUndo());
    }
    if (!goesOn) {
        // Everything is kept: the stored program, the mark, the file's place in the recent files.
        EXPECT_TRUE(Doc().IsModified());
        EXPECT_EQ(Doc().GetPathName(), m_second);
        EXPECT_EQ(View().m_nProgram, 2);
        EXPECT_EQ(App().GetRecentFiles(), recent);
    }
}

INSTANTIATE_TEST_SUITE_P(
    LeavesAndReplies, LeaveTest,
    ::testing::Combine(::testing::Values(LeaveCase{"Exit", Leave::Exit},
                                         LeaveCase{"CloseBox", Leave::CloseBox}, LeaveCase{"New", Leave::New},
                                         LeaveCase{"Open", Leave::Open},
                                         LeaveCase{"RecentFile", Leave::RecentFile}),
                       ::testing::Values(ReplyCase{"Yes", Reply::Yes}, ReplyCase{"No", Reply::No},
                                         ReplyCase{"Cancel", Reply::Cancel},
                                         ReplyCase{"YesButTheSaveFails", Reply::YesButTheSaveFails})),
    [](const auto& row) { return std::string(std::get<0>(row.param).name) + std::get<1>(row.param).name; });

// A dump without a file is named as the frame names it; Yes asks for a file name, and cancelling that
// cancels the Exit.
TEST_F(SaveQuestionTest, CancelledSaveAsKeepsTheEditorOpen)
{
    Frame().RouteCommand(ID_FILE_NEW);
    StoreProgramOneAsTwo();
    AnswerMessages({IDYES});
    Frame().RouteCommand(ID_APP_EXIT);
    EXPECT_EQ(MessageTexts(), QStringList{QStringLiteral("Save changes to Orvo?")});
    EXPECT_EQ(m_fileRequests.size(), 3u);  // the two opens, then the Save As
    EXPECT_FALSE(m_fileRequests.back().open);
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_TRUE(Doc().IsModified());
}

// The view's question about the changed program comes first: storing it there changes the dump, which the
// document's question then offers to save.
TEST_F(SaveQuestionTest, ChangedProgramIsAskedAboutFirst)
{
    Answer(IDD_VOLUME, [](CDialog& d) { return Press(d, IDC_VOLUME_PLUS), Press(d, IDOK); });
    Click(IDC_VOLUME);
    Answer(IDD_SAVE_EFFECT, [](CDialog& d) { return Press(d, IDOK); });
    AnswerMessages({IDYES, IDYES});
    Frame().RouteCommand(ID_APP_EXIT);
    EXPECT_EQ(MessageTexts(),
              (QStringList{QStringLiteral("Program parameters changed.\n\nDo you whish to save them?"),
                           QString::fromLatin1(kSecondQuestion)}));
    EXPECT_EQ(RecordOnDisk(m_second, 1)[2], TestDump::Record(1, "Second")[2] + 1);  // the volume byte
    EXPECT_FALSE(Frame().isVisible());
}

// Cancelling the store that the view's question leads to keeps everything, and the dump is not asked about.
TEST_F(SaveQuestionTest, CancelledStoreKeepsTheEditorOpen)
{
    Answer(IDD_VOLUME, [](CDialog& d) { return Press(d, IDC_VOLUME_PLUS), Press(d, IDOK); });
    Click(IDC_VOLUME);
    Answer(IDD_SAVE_EFFECT, [](CDialog& d) { return Press(d, IDCANCEL); });
    AnswerMessages({IDYES});
    Frame().RouteCommand(ID_FILE_NEW);
    EXPECT_EQ(m_messages.size(), 1u);
    EXPECT_TRUE(View().m_bModified);
    EXPECT_EQ(Doc().GetPathName(), m_second);
}

struct ProgramReplyCase {
    const char* name;
    bool store;  // Yes, and the program stored as program 3; else No
};

void PrintTo(const ProgramReplyCase& c, std::ostream* out)
{
    *out << c.name;
}

class CancelledChainTest
    : public LeaveSteps,
      public ::testing::WithParamInterface<std::tuple<LeaveCase, ProgramReplyCase, ReplyCase>> {};

// The program's question, then the dump's: a Cancel there (or a save that fails) leaves everything as it was
// before the command, the program's question answered or not. Before, No had already cleared the mark, and
// the next step dropped the changed program without a word.
TEST_P(CancelledChainTest, LeavesTheProgramTheMarkAndTheDumpAsTheyWere)
{
    const Leave leave = std::get<0>(GetParam()).leave;
    const bool store = std::get<1>(GetParam()).store;
    const Reply reply = std::get<2>(GetParam()).reply;
    StoreProgramOneAsTwo();
    Answer(IDD_VOLUME, [](CDialog& d) { return Press(d, IDC_VOLUME_PLUS), Press(d, IDOK); });
    Click(IDC_VOLUME);
    const WorkProgram work = View().m_work;
    const DumpImage image = Doc().Image();
    if (reply == Reply::YesButTheSaveFails) MakeTheSaveFail();
    if (store) Answer(IDD_SAVE_EFFECT, [](CDialog& d) { return Press(d, IDC_SAVE_PLUS), Press(d, IDOK); });
    AnswerMessages({store ? IDYES : IDNO, reply == Reply::Cancel ? IDCANCEL : IDYES});
    LeaveTheDump(leave);

    ASSERT_GE(m_messages.size(), 2u);
    EXPECT_EQ(m_messages[1].text, QString::fromLatin1(kSecondQuestion));
    EXPECT_FALSE(HasLeft(leave));
    EXPECT_EQ(View().m_nProgram, 2);
    EXPECT_EQ(Text(IDC_PROGRAM_NUMBER), QStringLiteral("002"));
    EXPECT_TRUE(View().m_bModified);
    EXPECT_EQ(View().m_work.bytes, work.bytes);
    EXPECT_EQ(Doc().Image().bytes, image.bytes);
    EXPECT_TRUE(Doc().IsModified());
    // The changed program is still asked about when it is left.
    const std::size_t shown = m_messages.size();
    AnswerMessages({IDNO});
    Scroll(QAbstractSlider::SliderSingleStepSub);
    ASSERT_EQ(m_messages.size(), shown + 1);
    EXPECT_EQ(m_messages.back().text,
              QStringLiteral("Program parameters changed.\n\nDo you whish to save them?"));
}

INSTANTIATE_TEST_SUITE_P(
    Chains, CancelledChainTest,
    ::testing::Combine(::testing::Values(LeaveCase{"Exit", Leave::Exit}, LeaveCase{"New", Leave::New},
                                         LeaveCase{"Open", Leave::Open}),
                       ::testing::Values(ProgramReplyCase{"NoToTheProgram", false},
                                         ProgramReplyCase{"StoredAsThree", true}),
                       ::testing::Values(ReplyCase{"ThenCancel", Reply::Cancel},
                                         ReplyCase{"ThenAFailedSave", Reply::YesButTheSaveFails})),
    [](const auto& row) {
        return std::string(std::get<0>(row.param).name) + std::get<1>(row.param).name +
               std::get<2>(row.param).name;
    });

class CancelledChainFromAnUnchangedDumpTest
    : public LeaveSteps,
      public ::testing::WithParamInterface<std::tuple<LeaveCase, ReplyCase>> {};

// The dump was as saved, and only the program's question stored into it: Cancel at the dump's question
// takes that store back, so the dump is unmarked again and a later Exit asks nothing about it.
TEST_P(CancelledChainFromAnUnchangedDumpTest, LeavesTheDumpUnmarked)
{
    const Leave leave = std::get<0>(GetParam()).leave;
    const Reply reply = std::get<1>(GetParam()).reply;
    Answer(IDD_VOLUME, [](CDialog& d) { return Press(d, IDC_VOLUME_PLUS), Press(d, IDOK); });
    Click(IDC_VOLUME);
    const DumpImage image = Doc().Image();
    if (reply == Reply::YesButTheSaveFails) MakeTheSaveFail();
    Answer(IDD_SAVE_EFFECT, [](CDialog& d) { return Press(d, IDC_SAVE_PLUS), Press(d, IDOK); });
    AnswerMessages({IDYES, reply == Reply::Cancel ? IDCANCEL : IDYES});
    LeaveTheDump(leave);

    ASSERT_GE(m_messages.size(), 2u);
    EXPECT_EQ(m_messages[1].text, QString::fromLatin1(kSecondQuestion));
    EXPECT_FALSE(HasLeft(leave));
    EXPECT_TRUE(View().m_bModified);
    EXPECT_EQ(Doc().Image().bytes, image.bytes);
    EXPECT_FALSE(Doc().IsModified());
}

INSTANTIATE_TEST_SUITE_P(
    Chains, CancelledChainFromAnUnchangedDumpTest,
    ::testing::Combine(::testing::Values(LeaveCase{"Exit", Leave::Exit}, LeaveCase{"New", Leave::New},
                                         LeaveCase{"Open", Leave::Open}),
                       ::testing::Values(ReplyCase{"ThenCancel", Reply::Cancel},
                                         ReplyCase{"ThenAFailedSave", Reply::YesButTheSaveFails})),
    [](const auto& row) { return std::string(std::get<0>(row.param).name) + std::get<1>(row.param).name; });

}  // namespace

}  // namespace orvo
