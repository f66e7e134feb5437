// A dump file that another program wrote since the editor read or saved it is not overwritten without a
// question: Save, and the save of the unsaved-changes question, ask first; Save As to another name does not.
#include "app_test_support.h"
#include "command_ids.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

namespace orvo {

namespace {

constexpr const char* kChangedQuestion = "Dump.syx has been changed by another program since it was opened "
                                         "or saved.\n\nDo you want to overwrite it?";

enum class Outside { RewrittenInPlace, ReplacedByRename };

class ChangedOnDiskTest : public EditorTest {
protected:
    void SetUp() override
    {
        StartEditor();
        TestDump dump;
        dump.SetProgram(1, TestDump::Record(1, "Mine"));
        m_path = QFileInfo(WriteDump(QStringLiteral("Dump.syx"), dump)).absoluteFilePath();
        Open(m_path);
        // Program 1 stored as program 2: the editor's dump differs from the file.
        Answer(IDD_SAVE_EFFECT, [](CDialog& d) { return Press(d, IDC_SAVE_PLUS), Press(d, IDOK); });
        Click(IDC_SAVE_EFFECT);
    }

    // Another program writes its own dump of the same size, as `orvo-tool copy` into the open file would.
    void ChangeOutside(Outside how)
    {
        TestDump theirs;
        theirs.SetProgram(1, TestDump::Record(2, "Theirs"));
        const QString target = how == Outside::ReplacedByRename ? PathOf(QStringLiteral("new.syx")) : m_path;
        theirs.WriteTo(target);
        // A time of its own, so that a write within the clock's last step still tells apart.
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::fromSecsSinceEpoch(1'000'000'000),
                                     QFileDevice::FileModificationTime));
        file.close();
        if (how == Outside::ReplacedByRename) {
            ASSERT_TRUE(QFile::remove(m_path));
            ASSERT_TRUE(QFile::rename(target, m_path));
        }
        m_theirBytes = ReadFileBytes(m_path);
    }

    // The file decodes to the dump proper of the editor's image.
    bool HoldsTheEditorsDump(const QString& path)
    {
        const std::array<Byte, kDumpSize> onDisk = DecodeTestFile(ReadFileBytes(path));
        return std::equal(onDisk.begin(), onDisk.end(), Doc().Image().bytes.begin());
    }

    QString m_path;
    std::vector<Byte> m_theirBytes;
};

struct ChangedCase {
    const char* name;
    Outside how;
    int answer;
};

class ChangedSaveTest : public ChangedOnDiskTest, public ::testing::WithParamInterface<ChangedCase> {};

// Yes overwrites the other program's file with the editor's dump; No leaves it as that program wrote it and
// keeps the editor's dump unsaved.
TEST_P(ChangedSaveTest, SaveAsksBeforeOverwriting)
{
    ChangeOutside(GetParam().how);
    AnswerMessages({GetParam().answer});
    Frame().RouteCommand(ID_FILE_SAVE);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].text, QString::fromLatin1(kChangedQuestion));
    EXPECT_EQ(m_messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(m_messages[0].icon, MessageIcon::Warning);
    const bool overwritten = GetParam().answer == IDYES;
    EXPECT_EQ(ReadFileBytes(m_path) == m_theirBytes, !overwritten);
    EXPECT_EQ(Doc().IsModified(), !overwritten);
    EXPECT_EQ(Doc().GetPathName(), m_path);
    if (overwritten) {
        EXPECT_TRUE(HoldsTheEditorsDump(m_path));
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, ChangedSaveTest,
                         ::testing::Values(ChangedCase{"InPlaceYes", Outside::RewrittenInPlace, IDYES},
                                           ChangedCase{"InPlaceNo", Outside::RewrittenInPlace, IDNO},
                                           ChangedCase{"ReplacedYes", Outside::ReplacedByRename, IDYES},
                                           ChangedCase{"ReplacedNo", Outside::ReplacedByRename, IDNO}),
                         [](const auto& row) { return std::string(row.param.name); });

// The editor's own saves are no outside change: saving twice asks nothing.
TEST_F(ChangedOnDiskTest, OwnSavesAskNothing)
{
    Frame().RouteCommand(ID_FILE_SAVE);
    Click(IDC_SAVE_EFFECT);  // stored again, as program 3
    Frame().RouteCommand(ID_FILE_SAVE);
    EXPECT_TRUE(m_messages.empty());
    EXPECT_FALSE(Doc().IsModified());
}

// Save As to another name overwrites nothing of the other program's, and that name's Save asks nothing.
TEST_F(ChangedOnDiskTest, SaveAsToAnotherNameAsksNothing)
{
    ChangeOutside(Outside::RewrittenInPlace);
    const QString other = PathOf(QStringLiteral("Other.syx"));
    m_filePaths.push_back(other);
    Frame().RouteCommand(ID_FILE_SAVE_AS);
    Frame().RouteCommand(ID_FILE_SAVE);
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(ReadFileBytes(m_path), m_theirBytes);
    EXPECT_TRUE(HoldsTheEditorsDump(other));
}

// The unsaved-changes question's Yes saves through the same check: No there keeps the editor open with its
// dump unsaved and the other program's file as it was.
TEST_F(ChangedOnDiskTest, ExitWithYesThenNoKeepsTheEditorOpen)
{
    ChangeOutside(Outside::RewrittenInPlace);
    AnswerMessages({IDYES, IDNO});
    Frame().RouteCommand(ID_APP_EXIT);
    ASSERT_EQ(m_messages.size(), 2u);
    EXPECT_EQ(m_messages[0].text, QStringLiteral("Save changes to Dump.syx?"));
    EXPECT_EQ(m_messages[1].text, QString::fromLatin1(kChangedQuestion));
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(ReadFileBytes(m_path), m_theirBytes);
}

}  // namespace

}  // namespace orvo
