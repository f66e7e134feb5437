// Tests of the Windows folder reader: every entry once with its kind, names beyond the ANSI code page,
// identities that tell folders apart, and the failures the walk reports.
#include "folder_entries.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "temp_folder.h"

namespace orvo {

namespace {

namespace fs = std::filesystem;

// The b and e are written as \x62 and \x65 because a hex escape takes in every hex digit that
// follows it: "\xBCbe" would be read as one escape too large for a char. The r is no hex digit, so
// it can stand plain.
const char kWideName[] = "\xC3\xBC\x62\x65r \xCE\xA9 \xE6\x97\xA5.syx";  // "über Ω 日.syx"

// The path goes through u8path so that its UTF-8 bytes are not taken for the ANSI code page. The
// stream is a temporary, closed at the end of the statement, so no handle is left open when a test
// reads the folder.
void MakeFile(const std::string& path)
{
    std::ofstream(fs::u8path(path)) << "bytes";
}

// Every name of the open folder with the kind that Look gives it.
std::map<std::string, EntryKind> Entries(OpenFolder& folder)
{
    std::map<std::string, EntryKind> entries;
    while (const std::optional<std::string> name = folder.NextName())
        entries[*name] = folder.Look(*name).kind;
    return entries;
}

TEST(FolderEntries, GivesEveryEntryOnceWithItsKind)
{
    const TempFolder temp;
    MakeFile(temp.File("a.syx"));
    MakeFile(temp.File(kWideName));
    fs::create_directory(temp.File("sets"));
    OpenFolder folder(temp.Path());
    ASSERT_EQ(folder.error(), 0);
    // The maps must match exactly, so a "." or ".." handed out by the walk would fail the test.
    const std::map<std::string, EntryKind> expected = {
        {"a.syx", EntryKind::File}, {kWideName, EntryKind::File}, {"sets", EntryKind::Folder}};
    EXPECT_EQ(Entries(folder), expected);
    // Asked again after the walk: an empty name ends the loop, and the error tells whether the
    // walk ran to its end.
    EXPECT_EQ(folder.error(), 0);
}

TEST(FolderEntries, ReadsAnEmptyFolderAsEmpty)
{
    const TempFolder temp;
    OpenFolder folder(temp.Path());
    ASSERT_EQ(folder.error(), 0);
    EXPECT_FALSE(folder.NextName().has_value());
    EXPECT_EQ(folder.error(), 0);
}

TEST(FolderEntries, KnowsAFolderUnderAnyPathAndTellsTwoApart)
{
    const TempFolder temp;
    fs::create_directory(temp.File("one"));
    fs::create_directory(temp.File("two"));
    const OpenFolder parent(temp.Path());
    // Opened by name from its parent here and by full path below; both ways must give one
    // identity.
    const OpenFolder one(parent, "one");
    const OpenFolder oneAgain(temp.File("one"));
    const OpenFolder two(parent, "two");
    ASSERT_EQ(one.error(), 0);
    ASSERT_EQ(two.error(), 0);
    EXPECT_EQ(one.identity(), oneAgain.identity());
    EXPECT_EQ(parent.Look("one").identity, one.identity());
    EXPECT_FALSE(one.identity() == two.identity());
    EXPECT_FALSE(one.identity() == parent.identity());
}

TEST(FolderEntries, OpensNoFileAsAFolder)
{
    const TempFolder temp;
    MakeFile(temp.File("a.syx"));
    const OpenFolder parent(temp.Path());
    // Both ways of opening must report a file as ENOTDIR, apart from the ENOENT of a missing name.
    EXPECT_EQ(OpenFolder(parent, "a.syx").error(), ENOTDIR);
    EXPECT_EQ(OpenFolder(temp.File("a.syx")).error(), ENOTDIR);
    EXPECT_EQ(OpenFolder(temp.File("missing")).error(), ENOENT);
}

struct PathCase {
    const char* name;  // under the test's folder, or as it stands when absolute
    EntryKind kind;
    int errorNumber;
};

class LookAtPathTest : public testing::TestWithParam<PathCase> {};

TEST_P(LookAtPathTest, TellsWhatThePathNames)
{
    const TempFolder temp;
    MakeFile(temp.File("a.syx"));
    const std::string name = GetParam().name;
    // rfind from position 0 tests only the start: "\\.\NUL" is used as it stands, while "a.syx" is
    // put under the temporary folder.
    const std::string path = name.rfind("\\\\", 0) == 0 ? name : temp.File(name);
    const EntryInfo info = LookAtPath(path);
    EXPECT_EQ(info.kind, GetParam().kind) << path;
    EXPECT_EQ(info.errorNumber, GetParam().errorNumber) << path;
}

// A bare CON is a refused name and fails with EINVAL, while the full device path is looked at and
// found Special without an error.
INSTANTIATE_TEST_SUITE_P(Paths, LookAtPathTest,
                         testing::Values(PathCase{"a.syx", EntryKind::File, 0},
                                         PathCase{".", EntryKind::Folder, 0},
                                         PathCase{"missing.syx", EntryKind::Failed, ENOENT},
                                         PathCase{"CON", EntryKind::Failed, EINVAL},
                                         PathCase{"\\\\.\\NUL", EntryKind::Special, 0}));

}  // namespace

}  // namespace orvo
