// Tests of where the profile is written: by the same safe writer as every file, so a planted link is
// refused, a hard link stays one file, and a save by root leaves the profile its owner's.
#include "file_test_support.h"
#include "ini_file.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace orvo {

namespace {

namespace fs = std::filesystem;

constexpr uid_t kOtherUser = 65533;
const Bytes kOldProfile = {'[', 'A', ']', '\n', 'B', '=', '1', '\n'};
const Bytes kNewProfile = {'[', 'S', ']', '\n', 'K', '=', 'v', '\n'};

bool WriteNewProfile(const std::string& path)
{
    return WriteIniFile(QFile::decodeName(path.c_str()), IniFile::FromText(QStringLiteral("[S]\nK=v\n")));
}

TEST(ProfileWrite, LinkThatAnotherUserPlacedInASharedFolderIsRefused)
{
    if (geteuid() != 0) GTEST_SKIP() << "only root can make a link of another user";
    TempFolder shared;
    TempFolder secret;
    ASSERT_EQ(chmod(shared.Path().c_str(), 01777), 0);
    const std::string target = secret.File("shadow");
    WriteBytes(target, kOldProfile, 0600);
    const std::string link = shared.File("orvo.INI");
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    ASSERT_EQ(lchown(link.c_str(), kOtherUser, kOtherUser), 0);
    EXPECT_FALSE(WriteNewProfile(link));
    EXPECT_EQ(ReadBytes(target), kOldProfile);
    EXPECT_TRUE(fs::is_symlink(link));
}

// The second name sees the new profile: the file was written in place, its copy removed after.
TEST(ProfileWrite, HardLinkStaysOneFile)
{
    TempFolder folder;
    TempFolder state;
    setenv("XDG_STATE_HOME", state.Path().c_str(), 1);
    const std::string path = folder.File("orvo.INI");
    WriteBytes(path, kOldProfile, 0644);
    ASSERT_EQ(link(path.c_str(), folder.File("twin.INI").c_str()), 0);
    const bool written = WriteNewProfile(path);
    unsetenv("XDG_STATE_HOME");
    ASSERT_TRUE(written);
    EXPECT_EQ(ReadBytes(folder.File("twin.INI")), kNewProfile);
    EXPECT_EQ(StatOf(path).st_ino, StatOf(folder.File("twin.INI")).st_ino);
    EXPECT_TRUE(!fs::exists(state.File("orvo")) || fs::is_empty(state.File("orvo")));
}

TEST(ProfileWrite, SaveByRootKeepsTheOwner)
{
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    TempFolder folder;
    const std::string path = folder.File("orvo.INI");
    WriteBytes(path, kOldProfile, 0640);
    ASSERT_EQ(chown(path.c_str(), kOtherUser, kOtherUser), 0);
    ASSERT_TRUE(WriteNewProfile(path));
    const struct stat after = StatOf(path);
    EXPECT_EQ(after.st_uid, kOtherUser);
    EXPECT_EQ(after.st_gid, kOtherUser);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadBytes(path), kNewProfile);
}

}  // namespace

}  // namespace orvo
