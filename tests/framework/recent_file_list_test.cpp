// Tests of the recent-file list: order, duplicates, its size, its entries in the profile, and the short names
// of its files.
#include "ini_file.h"
#include "recent_file_list.h"

#include <QDir>
#include <gtest/gtest.h>

#include <string>

namespace orvo {

namespace {

struct AddCase {
    // Becomes the suffix of the test's name, so it must be unique among the rows and hold only
    // letters, digits and underscores.
    std::string name;
    QStringList added;  // in the order opened
    // Newest first, and at most four paths, the size of the list the test builds.
    QStringList listed;
};

class RecentAddTest : public testing::TestWithParam<AddCase> {};

TEST_P(RecentAddTest, ListsNewestFirst)
{
    // The rows depend on this size: with four places, a fifth distinct path pushes out the oldest.
    CRecentFileList list(4);
    for (const QString& path : GetParam().added)
        list.Add(path);
    EXPECT_EQ(list.Files(), GetParam().listed);
}

// In the row that adds /a again after it was dropped, the list stands at /e, /d, /c, /b; /a goes
// on top and /b, now the oldest, falls off the end.
INSTANTIATE_TEST_SUITE_P(
    Sequences, RecentAddTest,
    testing::Values(
        AddCase{"One", {"/a"}, {"/a"}}, AddCase{"NewestFirst", {"/a", "/b", "/c"}, {"/c", "/b", "/a"}},
        AddCase{"DuplicateMovesToTheTop", {"/a", "/b", "/c", "/a"}, {"/a", "/c", "/b"}},
        AddCase{"TopAgainChangesNothing", {"/a", "/b", "/b"}, {"/b", "/a"}},
        AddCase{"AtMostFour", {"/a", "/b", "/c", "/d", "/e"}, {"/e", "/d", "/c", "/b"}},
        AddCase{"OldestDroppedThenReadded", {"/a", "/b", "/c", "/d", "/e", "/a"}, {"/a", "/e", "/d", "/c"}},
        AddCase{"EmptyPathIgnored", {"/a", ""}, {"/a"}}),
    [](const testing::TestParamInfo<AddCase>& row) { return row.param.name; });

struct ShortNameCase {
    std::string name;
    QStringList paths;
    // One name for each path, in the order of the paths, written with forward slashes.
    QStringList shown;
};

class ShortRecentNamesTest : public testing::TestWithParam<ShortNameCase> {};

// The folders shown, whatever the separator between them (shown_path_test holds that).
TEST_P(ShortRecentNamesTest, TellFilesOfOneNameApart)
{
    QStringList shown = ShortRecentNames(GetParam().paths);
    for (QString& name : shown)
        name = QDir::fromNativeSeparators(name);
    EXPECT_EQ(shown, GetParam().shown);
}

// Folders are added only to names that still clash. With /x/a, /y/a and /y/b, one folder gives
// a/take.syx twice, so those two take a second folder, while b/take.syx is already unique and
// stays short.
INSTANTIATE_TEST_SUITE_P(
    Lists, ShortRecentNamesTest,
    testing::Values(
        ShortNameCase{"Empty", {}, {}},
        ShortNameCase{"NamesDiffer", {"/x/a/take.syx", "/x/b/other.syx"}, {"take.syx", "other.syx"}},
        ShortNameCase{"OneFolderTellsThemApart",
                      {"/home/me/a/take.syx", "/home/me/b/take.syx", "/home/me/c/other.syx"},
                      {"a/take.syx", "b/take.syx", "other.syx"}},
        ShortNameCase{"AsManyFoldersAsItTakes",
                      {"/x/a/take.syx", "/y/a/take.syx", "/y/b/take.syx"},
                      {"x/a/take.syx", "y/a/take.syx", "b/take.syx"}},
        // A file in the root folder has no folder left to show but the root itself.
        ShortNameCase{"FileInTheRootFolder", {"/take.syx", "/a/take.syx"}, {"/take.syx", "a/take.syx"}},
        ShortNameCase{"CaseCounts", {"/a/Take.syx", "/b/take.syx"}, {"Take.syx", "take.syx"}}),
    [](const testing::TestParamInfo<ShortNameCase>& row) { return row.param.name; });

TEST(RecentFileListTest, RemoveTakesOutOneEntry)
{
    CRecentFileList list(4);
    for (const char* path : {"/a", "/b", "/c"})
        list.Add(QString::fromLatin1(path));
    // Positions count from 0 at the newest: the list is /c, /b, /a, so this takes out /b.
    list.Remove(1);
    list.Remove(7);  // out of range: nothing
    EXPECT_EQ(list.Files(), (QStringList{"/c", "/a"}));
}

TEST(RecentFileListTest, WritesItsEntriesAndRemovesKeysOfEmptySlots)
{
    // Three old entries against one new path: File1 is overwritten, File2 and File3 must go, or
    // the old files would come back at the next read. The other section stays as it was.
    IniFile profile = IniFile::FromText(
        QStringLiteral("[Recent File List]\nFile1=/old1\nFile2=/old2\nFile3=/old3\n[Settings]\nX=1\n"));
    CRecentFileList list(4);
    list.Add(QStringLiteral("/my dumps/b, c.syx"));
    list.WriteList(profile);
    EXPECT_EQ(profile.ToText(),
              QStringLiteral("[Recent File List]\nFile1=/my dumps/b, c.syx\n[Settings]\nX=1\n"));
}

TEST(RecentFileListTest, ReadsTheEntriesInOrderSkippingEmptyOnes)
{
    // Section and key names match in any case. The second /a is dropped and the first keeps its
    // place. File5 lies beyond the four slots, so it is not read even though only two entries were
    // taken.
    const IniFile profile = IniFile::FromText(
        QStringLiteral("[recent file list]\nfile1=/a\nFile2=\nFile3=/c\nFile4=/a\nFile5=/e\n"));
    CRecentFileList list(4);
    list.ReadList(profile);
    EXPECT_EQ(list.Files(), (QStringList{"/a", "/c"}));
}

}  // namespace

}  // namespace orvo
