// Tests of the safe file writer and the whole-file reader: failures keep the old file, links, modes,
// owners and attributes survive, and no fault, kill, limit or blocking file costs the user's file.
#include "file_test_support.h"
#include "kept_copy.h"
#include "safe_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <optional>
#include <poll.h>
#include <random>
#include <set>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace orvo {

namespace {

namespace fs = std::filesystem;

const Bytes kOld = {'o', 'l', 'd', ' ', 'f', 'i', 'l', 'e'};
constexpr std::size_t kDumpFileSize = 29198;
constexpr char kTemporaryStem[] = ".dump.syx.orvo-tmp-";  // the new file's name while it has one

Bytes NewBytes()
{
    return Pattern(kDumpFileSize, 1);
}

mode_t ModeOf(const std::string& path)
{
    return StatOf(path).st_mode & 07777;
}

mode_t CurrentUmask()
{
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

class NewFileModeTest : public testing::TestWithParam<mode_t> {};

TEST_P(NewFileModeTest, NewFileGetsTheModeOfAnOrdinaryCreate)
{
    TempFolder folder;
    const mode_t previous = umask(GetParam());
    const FileResult result = WriteFileSafely(folder.File("new.syx"), NewBytes());
    EXPECT_EQ(umask(previous), GetParam()) << "the save left the process another umask";
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(ModeOf(folder.File("new.syx")), 0666 & ~GetParam());
    EXPECT_EQ(ReadBytes(folder.File("new.syx")), NewBytes());
    EXPECT_EQ(folder.Names(), std::set<std::string>{"new.syx"});
}

INSTANTIATE_TEST_SUITE_P(Umasks, NewFileModeTest, testing::Values(022, 077, 002, 0));

class KeptModeTest : public testing::TestWithParam<mode_t> {};

TEST_P(KeptModeTest, ReplacedFileKeepsItsPermissionBits)
{
    TempFolder folder;
    const std::string path = folder.File("dump.syx");
    WriteBytes(path, kOld, GetParam());
    ASSERT_TRUE(WriteFileSafely(path, NewBytes()).ok());
    EXPECT_EQ(ModeOf(path), GetParam());
    EXPECT_EQ(ReadBytes(path), NewBytes());
    EXPECT_EQ(folder.Names(), std::set<std::string>{"dump.syx"});
}

INSTANTIATE_TEST_SUITE_P(Modes, KeptModeTest, testing::Values(0600, 0640, 0755, 0604, 0620, 04755));

class ReadOnlyTest : public testing::TestWithParam<mode_t> {};

// Root passes every access check, so the mode bits alone must mark the file read-only.
TEST_P(ReadOnlyTest, ReadOnlyFileIsRefusedAndLeftIntact)
{
    TempFolder folder;
    const std::string path = folder.File("dump.syx");
    WriteBytes(path, kOld, GetParam());
    const FileResult result = WriteFileSafely(path, NewBytes());
    EXPECT_EQ(result.error, FileError::AccessDenied);
    EXPECT_EQ(result.errorNumber, EACCES);
    EXPECT_EQ(ReadBytes(path), kOld);
    EXPECT_EQ(ModeOf(path), GetParam());
    EXPECT_EQ(folder.Names(), std::set<std::string>{"dump.syx"});
}

INSTANTIATE_TEST_SUITE_P(Modes, ReadOnlyTest, testing::Values(0444, 0400, 0555));

struct LinkCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // link name, what it points to
    bool targetExists;
};

class LinkTest : public testing::TestWithParam<LinkCase> {};

// Files named as the new file's name would be without its mark and letters, beside the target and the
// link: no save takes them.
const std::vector<std::string> kLookAlikes = {".target.syx", ".link.syx"};

TEST_P(LinkTest, SavingThroughALinkReplacesTheFileItNames)
{
    TempFolder folder;
    const std::string target = folder.File("target.syx");
    if (GetParam().targetExists) WriteBytes(target, kOld, 0640);
    for (const std::string& name : kLookAlikes)
        WriteBytes(folder.File(name), kOld, 0644);
    for (const auto& [link, pointee] : GetParam().links) {
        const std::string to = pointee.front() == '/' ? folder.File(pointee.substr(1)) : pointee;
        ASSERT_EQ(symlink(to.c_str(), folder.File(link).c_str()), 0);
    }
    ASSERT_TRUE(WriteFileSafely(folder.File(GetParam().links.front().first), NewBytes()).ok());
    for (const auto& [link, pointee] : GetParam().links)
        EXPECT_TRUE(fs::is_symlink(folder.File(link))) << link;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
    EXPECT_EQ(ReadBytes(target), NewBytes());
    if (GetParam().targetExists) {
        EXPECT_EQ(ModeOf(target), 0640u);
    }
    for (const std::string& name : kLookAlikes)
        EXPECT_EQ(ReadBytes(folder.File(name)), kOld) << name;
    EXPECT_EQ(folder.Names().size(), GetParam().links.size() + 1 + kLookAlikes.size());
}

// A pointee starting with '/' is made absolute inside the test folder.
INSTANTIATE_TEST_SUITE_P(
    Links, LinkTest,
    testing::Values(LinkCase{"RelativeLink", {{"link.syx", "target.syx"}}, true},
                    LinkCase{"AbsoluteLink", {{"link.syx", "/target.syx"}}, true},
                    LinkCase{
                        "ChainOfLinks", {{"first.syx", "second.syx"}, {"second.syx", "/target.syx"}}, true},
                    LinkCase{"DanglingLinkCreatesItsTarget", {{"link.syx", "target.syx"}}, false}),
    [](const auto& row) { return std::string(row.param.name); });

struct LinkLimitCase {
    const char* name;
    int links;  // a chain of that many links, the last one naming a file; 0: two links naming each other
    bool saved;
};

class LinkLimitTest : public testing::TestWithParam<LinkLimitCase> {};

// As many links as the kernel follows at most are too many for a save; endless ones are too.
TEST_P(LinkLimitTest, TooManyLinksAreReportedWithoutWriting)
{
    const LinkLimitCase& c = GetParam();
    TempFolder folder;
    if (c.links == 0) {
        ASSERT_EQ(symlink("b", folder.File("a").c_str()), 0);
        ASSERT_EQ(symlink("a", folder.File("b").c_str()), 0);
    } else {
        WriteBytes(folder.File("file.syx"), kOld, 0644);
        for (int link = 0; link < c.links; ++link) {
            const std::string next = link + 1 == c.links ? "file.syx" : "l" + std::to_string(link + 1);
            ASSERT_EQ(symlink(next.c_str(), folder.File("l" + std::to_string(link)).c_str()), 0);
        }
    }
    const std::set<std::string> names = folder.Names();
    const FileResult result = WriteFileSafely(folder.File(c.links == 0 ? "a" : "l0"), NewBytes());
    EXPECT_EQ(folder.Names(), names);
    if (c.saved) {
        EXPECT_TRUE(result.ok()) << std::strerror(result.errorNumber);
        EXPECT_EQ(ReadBytes(folder.File("file.syx")), NewBytes());
        return;
    }
    EXPECT_EQ(result.error, FileError::BadName);
    EXPECT_EQ(result.errorNumber, ELOOP);
    if (c.links > 0) {
        EXPECT_EQ(ReadBytes(folder.File("file.syx")), kOld);
    }
}

INSTANTIATE_TEST_SUITE_P(Chains, LinkLimitTest,
                         testing::Values(LinkLimitCase{"Loop", 0, false},
                                         LinkLimitCase{"ThirtyNineLinks", 39, true},
                                         LinkLimitCase{"FortyLinks", 40, false}),
                         [](const auto& row) { return std::string(row.param.name); });

// A save killed while its new file had a temporary name leaves it; the next save in that folder removes
// it, but neither a temporary that a running save holds nor a name that only looks like ours.
TEST(WriteFileSafely, TemporaryLeftByAKilledSaveIsRemovedAtTheNextSave)
{
    TempFolder folder;
    const std::string path = folder.File("dump.syx");
    WriteBytes(path, kOld, 0644);
    WriteBytes(folder.File(".dump.syx.orvo-tmp-Ab3dE9"), Pattern(100, 2), 0600);
    WriteBytes(folder.File(".other.syx.orvo-tmp-zzzzzz"), Pattern(100, 2), 0600);
    WriteBytes(folder.File(".held.orvo-tmp-HeLd00"), Pattern(100, 2), 0600);
    WriteBytes(folder.File(".dump.syx.orvo-tmp-toolong"), Pattern(100, 2), 0600);
    const int held = open(folder.File(".held.orvo-tmp-HeLd00").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    ASSERT_TRUE(WriteFileSafely(path, NewBytes()).ok());
    close(held);
    EXPECT_EQ(ReadBytes(path), NewBytes());
    EXPECT_EQ(folder.Names(),
              (std::set<std::string>{"dump.syx", ".held.orvo-tmp-HeLd00", ".dump.syx.orvo-tmp-toolong"}));
}

struct UnwritableCase {
    const char* name;
    std::string path;                // relative paths lie inside the test folder
    std::optional<FileError> error;  // none where the reason depends on who saves
};

class UnwritableFolderTest : public testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritableFolderTest, FolderThatTakesNoFileIsReported)
{
    TempFolder folder;
    WriteBytes(folder.File("plain"), kOld, 0644);
    const std::string path = GetParam().path.front() == '/' ? GetParam().path : folder.File(GetParam().path);
    const FileResult result = WriteFileSafely(path, NewBytes());
    EXPECT_EQ(result.error, GetParam().error.value_or(result.error));
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.errorNumber, 0);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(folder.Names(), std::set<std::string>{"plain"});
}

// Root may write anywhere on a disk; /proc takes no new files from anyone (root learns that there is no
// such name, a user that the folder is not writable).
INSTANTIATE_TEST_SUITE_P(
    Folders, UnwritableFolderTest,
    testing::Values(UnwritableCase{"ProcFolder", "/proc/orvo_safe_file_test.syx", std::nullopt},
                    UnwritableCase{"MissingFolder", "missing/dump.syx", FileError::NotFound},
                    UnwritableCase{"FileAsFolder", "plain/dump.syx", FileError::NotFound}),
    [](const auto& row) { return std::string(row.param.name); });

struct SizeLimitCase {
    const char* name;
    bool secondLink;  // a file with two names is written in place
};

class FileSizeLimitTest : public testing::TestWithParam<SizeLimitCase> {};

// The child leaves SIGXFSZ as a process starts with it, which ends a process that exceeds the limit.
TEST_P(FileSizeLimitTest, LimitIsAnErrorThatKeepsTheOldFile)
{
    constexpr rlim_t kLimit = 1000;
    TempFolder folder;
    const std::string path = folder.File("dump.syx");
    WriteBytes(path, kOld, 0644);
    if (GetParam().secondLink) {
        ASSERT_EQ(link(path.c_str(), folder.File("twin.syx").c_str()), 0);
    }
    const std::set<std::string> names = folder.Names();
    const int status = RunInChild([&] {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = kLimit;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
        const FileResult result = WriteFileSafely(path, NewBytes());
        return result.error == FileError::DiskFull && result.errorNumber == EFBIG ? 0 : 1;
    });
    EXPECT_TRUE(ExitedWith(status, 0)) << "wait status " << status;
    EXPECT_EQ(ReadBytes(path), kOld);
    EXPECT_EQ(folder.Names(), names);
}

INSTANTIATE_TEST_SUITE_P(Paths, FileSizeLimitTest,
                         testing::Values(SizeLimitCase{"Replacement", false}, SizeLimitCase{"InPlace", true}),
                         [](const auto& row) { return std::string(row.param.name); });

// A fifo with a reader takes text where it stands; a dump goes into a regular file only, and the reader
// gets nothing of it.
TEST(WriteFileSafely, FifoWithAReaderTakesTextButNoDump)
{
    TempFolder folder;
    const std::string path = folder.File("pipe");
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const Bytes sent = {1, 2, 3, 0xF0, 0xF7};
    EXPECT_EQ(WriteFileSafely(path, sent).error, FileError::NotAFile);
    const FileResult result = WriteFileSafely(path, sent, Destination::FileOrStream);
    Bytes received(16);
    const ssize_t got = read(reader, received.data(), received.size());
    close(reader);
    ASSERT_TRUE(result.ok());
    ASSERT_EQ(got, static_cast<ssize_t>(sent.size()));
    received.resize(sent.size());
    EXPECT_EQ(received, sent);
    EXPECT_TRUE(fs::is_fifo(path));
    EXPECT_EQ(folder.Names(), std::set<std::string>{"pipe"});
}

TEST(WriteFileSafely, FifoWithoutReaderFailsAtOnce)
{
    TempFolder folder;
    const std::string path = folder.File("pipe");
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    const int status = RunInChild([&] {
        const FileResult result = WriteFileSafely(path, NewBytes(), Destination::FileOrStream);
        return result.errorNumber == ENXIO && result.error == FileError::Other ? 0 : 1;
    });
    EXPECT_TRUE(ExitedWith(status, 0)) << "wait status " << status;
    EXPECT_TRUE(fs::is_fifo(path));
}

// The reader takes a little and goes away while the save still has bytes to give.
TEST(WriteFileSafely, ReaderThatGoesAwayIsAFailureNotTheEndOfTheProcess)
{
    constexpr std::size_t kMoreThanAPipeHolds = 256 * 1024;
    constexpr int kDataWaitMs = 10000;
    TempFolder folder;
    const std::string path = folder.File("pipe");
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const pid_t child = fork();
    if (child == 0) {
        close(reader);
        alarm(20);
        const FileResult result =
            WriteFileSafely(path, Pattern(kMoreThanAPipeHolds, 3), Destination::FileOrStream);
        _exit(result.errorNumber == EPIPE ? 0 : 1);
    }
    ASSERT_GT(child, 0);
    pollfd entry{reader, POLLIN, 0};
    EXPECT_EQ(poll(&entry, 1, kDataWaitMs), 1);
    Bytes some(4096);
    EXPECT_GT(read(reader, some.data(), some.size()), 0);
    close(reader);
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_TRUE(ExitedWith(status, 0)) << "wait status " << status;
}

// A pipe that holds less than the text takes each write in part: the writer goes on from where the pipe
// stopped taking, and the reader gets every byte once, in order.
TEST(WriteFileSafely, ShortWritesToASmallPipeGiveTheReaderTheExactBytes)
{
    constexpr int kSmallPipe = 4096;
    const Bytes sent = Pattern(kDumpFileSize, 7);
    TempFolder folder;
    const std::string path = folder.File("pipe");
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_GE(fcntl(reader, F_SETPIPE_SZ, kSmallPipe), kSmallPipe);
    ASSERT_LT(fcntl(reader, F_GETPIPE_SZ), static_cast<int>(sent.size()));
    const pid_t child = fork();
    if (child == 0) {
        close(reader);
        alarm(20);
        _exit(WriteFileSafely(path, sent, Destination::FileOrStream).ok() ? 0 : 1);
    }
    ASSERT_GT(child, 0);
    Bytes received;
    std::vector<std::uint8_t> chunk(100);  // less than each write puts in, so that the pipe stays full
    for (;;) {
        pollfd entry{reader, POLLIN, 0};
        if (poll(&entry, 1, 10000) != 1) break;
        const ssize_t got = read(reader, chunk.data(), chunk.size());
        if (got <= 0) break;  // the writer closed its end
        received.insert(received.end(), chunk.begin(), chunk.begin() + got);
    }
    close(reader);
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_TRUE(ExitedWith(status, 0)) << "wait status " << status;
    EXPECT_EQ(received, sent);
}

// Extended attributes of the test folder's file system; skips the test where it has none.
bool SetAttribute(const std::string& path, const std::string& name, const std::vector<char>& value)
{
    return setxattr(path.c_str(), name.c_str(), value.data(), value.size(), 0) == 0;
}

std::vector<char> AttributeOf(const std::string& path, const std::string& name)
{
    std::vector<char> value(256);
    const ssize_t size = getxattr(path.c_str(), name.c_str(), value.data(), value.size());
    value.resize(size < 0 ? 0 : static_cast<std::size_t>(size));
    return value;
}

// An ACL in the file system's own encoding: owner rw, the named user with its permissions, group r, mask
// rw, others r. The access ACL and a folder's default ACL are encoded alike.
std::vector<char> AclWith(std::uint32_t user, std::uint16_t userPermissions)
{
    constexpr std::uint32_t kVersion = 2;
    constexpr std::uint32_t kNoId = 0xFFFFFFFF;
    struct Entry {
        std::uint16_t tag;
        std::uint16_t permissions;
        std::uint32_t id;
    };
    const Entry entries[] = {{0x01, 6, kNoId},
                             {0x02, userPermissions, user},
                             {0x04, 4, kNoId},
                             {0x10, 6, kNoId},
                             {0x20, 4, kNoId}};
    std::vector<char> acl(sizeof kVersion + sizeof entries);
    std::memcpy(acl.data(), &kVersion, sizeof kVersion);
    std::memcpy(acl.data() + sizeof kVersion, entries, sizeof entries);
    return acl;
}

std::vector<char> AccessAcl()
{
    return AclWith(65533, 6);
}

TEST(WriteFileSafely, ReplacedFileKeepsItsExtendedAttributesAndAcl)
{
    TempFolder folder;
    const std::string path = folder.File("dump.syx");
    WriteBytes(path, kOld, 0644);
    const std::vector<std::string> names = {"user.orvo.note", "system.posix_acl_access"};
    if (!SetAttribute(path, names[0], {'k', 'e', 'p', 't'}) || !SetAttribute(path, names[1], AccessAcl()))
        GTEST_SKIP() << "the file system of " << folder.Path() << " takes no user attributes or ACLs";
    const struct stat before = StatOf(path);
    const std::vector<char> note = AttributeOf(path, names[0]);
    const std::vector<char> acl = AttributeOf(path, names[1]);
    ASSERT_TRUE(WriteFileSafely(path, NewBytes()).ok());
    EXPECT_NE(StatOf(path).st_ino, before.st_ino) << "the file was not replaced";
    EXPECT_EQ(AttributeOf(path, names[0]), note);
    EXPECT_EQ(AttributeOf(path, names[1]), acl);
    EXPECT_EQ(ModeOf(path), before.st_mode & 07777);
    EXPECT_EQ(ReadBytes(path), NewBytes());
}

constexpr char kAccessAcl[] = "system.posix_acl_access";

struct DefaultAclCase {
    const char* name;
    bool fileHasAcl;  // the old file has an ACL of its own, other than the folder's default; else none
};

class DefaultAclTest : public testing::TestWithParam<DefaultAclCase> {};

// A new file inherits the folder's default ACL; the saved file must have the old file's ACL instead, or
// none where the old file had none, and be a replacement, not a save in place.
TEST_P(DefaultAclTest, ReplacedFileKeepsItsOwnAclNotTheFoldersDefault)
{
    TempFolder folder;
    TempFolder state;
    const std::string path = folder.File("dump.syx");
    if (!SetAttribute(folder.Path(), "system.posix_acl_default", AclWith(65533, 6)))
        GTEST_SKIP() << "the file system of " << folder.Path() << " takes no default ACLs";
    WriteBytes(path, kOld, 0644);
    ASSERT_FALSE(AttributeOf(path, kAccessAcl).empty()) << "the file did not inherit the default ACL";
    if (GetParam().fileHasAcl) {
        ASSERT_TRUE(SetAttribute(path, kAccessAcl, AclWith(65532, 4)));
    } else {
        ASSERT_EQ(removexattr(path.c_str(), kAccessAcl), 0);
    }
    const std::vector<char> acl = AttributeOf(path, kAccessAcl);
    const struct stat before = StatOf(path);
    setenv("XDG_STATE_HOME", state.Path().c_str(), 1);
    const FileResult result = WriteFileSafely(path, NewBytes());
    unsetenv("XDG_STATE_HOME");
    ASSERT_TRUE(result.ok()) << result.errorNumber;
    EXPECT_NE(StatOf(path).st_ino, before.st_ino) << "written in place instead of replaced";
    EXPECT_EQ(AttributeOf(path, kAccessAcl), acl);
    EXPECT_EQ(ModeOf(path), before.st_mode & 07777);
    EXPECT_EQ(ReadBytes(path), NewBytes());
    EXPECT_TRUE(state.Names().empty()) << "a copy was kept for a replacement";
    EXPECT_EQ(folder.Names(), std::set<std::string>{"dump.syx"});
}

INSTANTIATE_TEST_SUITE_P(Files, DefaultAclTest,
                         testing::Values(DefaultAclCase{"OwnAcl", true}, DefaultAclCase{"NoAcl", false}),
                         [](const auto& row) { return std::string(row.param.name); });

// Users of the ownership cases: the saver, another user, and a group both may share.
constexpr uid_t kSaver = 65534;
constexpr gid_t kSaverGroup = 65534;
constexpr uid_t kOtherUser = 65533;
constexpr gid_t kSharedGroup = 65530;
constexpr uid_t kRoot = 0;
constexpr int kCannotDrop = 3;

struct OwnerCase {
    const char* name;
    uid_t fileUser;
    gid_t fileGroup;
    mode_t fileMode;
    uid_t folderUser;
    gid_t folderGroup;
    mode_t folderMode;
    bool secondLink;
    uid_t saver;   // kRoot saves as root, any other user as that user in kSaverGroup and kSharedGroup
    bool inPlace;  // the file keeps its inode
};

class OwnerTest : public testing::TestWithParam<OwnerCase> {};

// Runs step in a child process as the saver of the case: root, or a user whom permissions bind.
int SaveAs(uid_t saver, const std::function<int()>& step)
{
    return RunInChild([&] {
        const gid_t groups[] = {kSaverGroup, kSharedGroup};
        if (saver != kRoot && (setgroups(2, groups) != 0 || setgid(kSaverGroup) != 0 || setuid(saver) != 0))
            return kCannotDrop;
        return step();
    });
}

TEST_P(OwnerTest, SaveKeepsOwnerGroupLinksAndMode)
{
    const OwnerCase& c = GetParam();
    if (geteuid() != 0) GTEST_SKIP() << "only root can make files of other users and drop to one";
    TempFolder root;
    ASSERT_EQ(chmod(root.Path().c_str(), 0755), 0);
    const std::string folder = root.File("shared");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    const std::string path = folder + "/dump.syx";
    const std::string twin = folder + "/twin.syx";
    WriteBytes(path, kOld, c.fileMode);
    if (chown(path.c_str(), c.fileUser, c.fileGroup) != 0)
        GTEST_SKIP() << "cannot give a file to user " << c.fileUser << " here: " << std::strerror(errno);
    ASSERT_EQ(chmod(path.c_str(), c.fileMode), 0);
    if (c.secondLink) {
        ASSERT_EQ(link(path.c_str(), twin.c_str()), 0);
    }
    ASSERT_EQ(chown(folder.c_str(), c.folderUser, c.folderGroup), 0);
    ASSERT_EQ(chmod(folder.c_str(), c.folderMode), 0);
    const ino_t inode = StatOf(path).st_ino;
    const std::string state = root.File("state");
    ASSERT_EQ(mkdir(state.c_str(), 0700), 0);
    ASSERT_EQ(chown(state.c_str(), c.saver, kSaverGroup), 0);

    const int status = SaveAs(c.saver, [&] {
        setenv("XDG_STATE_HOME", state.c_str(), 1);
        const FileResult result = WriteFileSafely(path, NewBytes());
        if (!result.ok()) std::fprintf(stderr, "save failed: %s\n", std::strerror(result.errorNumber));
        return result.ok() ? 0 : 1;
    });
    if (ExitedWith(status, kCannotDrop)) GTEST_SKIP() << "cannot switch to user " << c.saver << " here";
    EXPECT_TRUE(ExitedWith(status, 0)) << "wait status " << status;
    const struct stat after = StatOf(path);
    EXPECT_EQ(ReadBytes(path), NewBytes());
    EXPECT_EQ(after.st_uid, c.fileUser);
    EXPECT_EQ(after.st_gid, c.fileGroup);
    EXPECT_EQ(after.st_mode & 07777, c.fileMode);
    EXPECT_EQ(after.st_ino == inode, c.inPlace);
    const std::set<std::string> names =
        c.secondLink ? std::set<std::string>{"dump.syx", "twin.syx"} : std::set<std::string>{"dump.syx"};
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder))
        found.insert(entry.path().filename().string());
    EXPECT_EQ(found, names);
    EXPECT_TRUE(!fs::exists(state + "/orvo") || fs::is_empty(state + "/orvo")) << "a copy was left";
    if (c.secondLink) {
        EXPECT_EQ(ReadBytes(twin), NewBytes());
        EXPECT_EQ(StatOf(twin).st_ino, after.st_ino);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Owners, OwnerTest,
    testing::Values(
        //        name                          file user   file group    mode   folder user  group         mode   2 links saver   in place
        OwnerCase{"FolderLockedFileWritable",   kSaver,     kSaverGroup,  0644,  kRoot,       kRoot,        0755,  false,  kSaver, true},
        OwnerCase{"OtherUsersFileSharedFolder", kOtherUser, kSharedGroup, 0664,  kRoot,       kSharedGroup, 0775,  false,  kSaver, true},
        OwnerCase{"HardLinks",                  kSaver,     kSaverGroup,  0644,  kSaver,      kSaverGroup,  0755,  true,   kSaver, true},
        OwnerCase{"HardLinksSetGroupId",        kSaver,     kSaverGroup,  02754, kSaver,      kSaverGroup,  0755,  true,   kSaver, true},
        OwnerCase{"SetUserIdKept",              kSaver,     kSaverGroup,  04755, kSaver,      kSaverGroup,  0755,  false,  kSaver, false},
        OwnerCase{"OwnFileOtherGroupKept",      kSaver,     kSharedGroup, 0660,  kSaver,      kSaverGroup,  0755,  false,  kSaver, false},
        OwnerCase{"RootKeepsTheOwner",          kOtherUser, kSharedGroup, 0640,  kRoot,       kRoot,        0755,  false,  kRoot,  false},
        OwnerCase{"RootKeepsTheOwnerOfItsGroup",kOtherUser, kRoot,        0640,  kRoot,       kRoot,        0755,  false,  kRoot,  false}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

// Saves in a child process. The child tells through a pipe when its save begins and, if it is not
// killed, how long the save took, so that kills can be aimed at the save itself.
class ChildSave {
public:
    ChildSave(const std::string& path, const Bytes& bytes)
    {
        if (pipe(channel_) != 0) ADD_FAILURE() << "no pipe";
        child_ = fork();
        if (child_ == 0) RunChild(path, bytes);
        close(channel_[1]);
        char begun = 0;
        EXPECT_EQ(read(channel_[0], &begun, 1), 1) << "the save did not begin";
    }
    ~ChildSave() { close(channel_[0]); }
    ChildSave(const ChildSave&) = delete;
    ChildSave& operator=(const ChildSave&) = delete;

    // Kills the save after delay; true when the kill came before the save ended.
    bool KillAfter(std::chrono::microseconds delay)
    {
        std::this_thread::sleep_for(delay);
        kill(child_, SIGKILL);
        const int status = Wait();
        EXPECT_TRUE(WIFSIGNALED(status) || ExitedWith(status, 0)) << "wait status " << status;
        return WIFSIGNALED(status);
    }

    std::chrono::microseconds Duration()
    {
        long microseconds = 0;
        EXPECT_EQ(read(channel_[0], &microseconds, sizeof microseconds),
                  static_cast<ssize_t>(sizeof microseconds));
        EXPECT_TRUE(ExitedWith(Wait(), 0));
        return std::chrono::microseconds(microseconds);
    }

private:
    [[noreturn]] void RunChild(const std::string& path, const Bytes& bytes)
    {
        close(channel_[0]);
        const char begun = 1;
        if (write(channel_[1], &begun, 1) != 1) _exit(2);
        const auto start = std::chrono::steady_clock::now();
        const bool saved = WriteFileSafely(path, bytes).ok();
        const auto took = std::chrono::steady_clock::now() - start;
        const long microseconds = std::chrono::duration_cast<std::chrono::microseconds>(took).count();
        if (write(channel_[1], &microseconds, sizeof microseconds) != sizeof microseconds) _exit(2);
        _exit(saved ? 0 : 1);
    }

    int Wait()
    {
        int status = -1;
        waitpid(child_, &status, 0);
        return status;
    }

    int channel_[2] = {-1, -1};
    pid_t child_ = -1;
};

// Whether the file system of folder has unnamed files (O_TMPFILE); without them a killed save may leave
// its partial temporary file, as it always did.
bool HasUnnamedFiles(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    close(fd);
    return true;
}

TEST(WriteFileSafely, SaveKilledAtAnyMomentLeavesOldOrNewAndNothingHalfWritten)
{
    constexpr int kSaves = 300;
    constexpr int kMostSaves = 3000;
    TempFolder folder;
    if (!HasUnnamedFiles(folder.Path()))
        GTEST_SKIP() << "the file system of " << folder.Path() << " has no unnamed files (O_TMPFILE)";
    const std::string path = folder.File("dump.syx");
    const Bytes contents[2] = {Pattern(kDumpFileSize, 3), Pattern(kDumpFileSize, 5)};
    WriteBytes(path, contents[0], 0644);
    std::vector<long> durations;
    for (int i = 0; i < 5; ++i)
        durations.push_back(ChildSave(path, contents[i % 2]).Duration().count());
    std::sort(durations.begin(), durations.end());
    int current = 0;
    WriteBytes(path, contents[current], 0644);

    // A kill that comes after the save has ended says that the sleep before it overshot, as it does on a
    // loaded machine: the next one aims earlier. Saves go on past kSaves until enough kills came during one.
    const long median = durations[durations.size() / 2];
    long latest = median;
    std::mt19937 random(20240611);
    int killedDuringSave = 0;
    int leftUnderTemporaryName = 0;
    for (int i = 0; i < kSaves || (killedDuringSave < kSaves / 4 && i < kMostSaves); ++i) {
        const int next = 1 - current;
        const long delay = std::uniform_int_distribution<long>(0, latest)(random);
        const bool during = ChildSave(path, contents[next]).KillAfter(std::chrono::microseconds(delay));
        killedDuringSave += during ? 1 : 0;
        latest = during ? std::min(median, latest + latest / 4 + 1) : latest * 3 / 4;
        const Bytes now = ReadBytes(path);
        ASSERT_TRUE(now == contents[current] || now == contents[next]) << "save " << i;
        current = now == contents[next] ? next : current;
        for (const std::string& name : folder.Names()) {
            if (name == "dump.syx") continue;
            ASSERT_TRUE(name.starts_with(kTemporaryStem)) << name << " left at save " << i;
            ++leftUnderTemporaryName;
            const Bytes left = ReadBytes(folder.File(name));
            ASSERT_TRUE(left == contents[0] || left == contents[1]) << "half-written file left at save " << i;
        }
    }
    RecordProperty("killedDuringSave", killedDuringSave);
    RecordProperty("leftUnderTemporaryName", leftUnderTemporaryName);
    EXPECT_GE(killedDuringSave, kSaves / 4) << "too few kills came during a save to show anything";
    ASSERT_TRUE(WriteFileSafely(path, contents[0]).ok());
    EXPECT_EQ(folder.Names(), std::set<std::string>{"dump.syx"});
}

// The fault tests run the small writer program with the fault shim preloaded.
struct WriterRun {
    int status = -1;  // the wait status
    long calls = 0;   // calls the shim saw during the save
    int errorNumber = 0;
    std::string keptCopy;     // "-" for none
    int descriptorsKept = 0;  // 1 when the writer had the same descriptors open after the save as before
    std::string failedCall;   // the call the shim failed, "-" for none
    std::string firstWrite;   // the mode and link count of the file of the save's first write, as "600/1"
};

// How the shim fails the writer's calls.
struct Faults {
    long failAt = 0;  // 0 for none
    int errorNumber = 0;
    bool noUnnamedFiles = false;
    bool staysFull = false;           // every write and cut after the failure fails too
    std::string call = {};            // only the calls of this function are counted; all where empty
    bool onTarget = false;            // only the calls on a descriptor of the target are counted
    bool text = false;                // the writer saves text, which a stream takes too
    bool locked = false;              // the writer saves as a dump's save does, holding the file's lock
    int unnamedRefusal = EOPNOTSUPP;  // how the file system refuses unnamed files, with noUnnamedFiles
    std::string swap = {};            // the chosen call puts this file in the target's place instead
};

// The environment of this process with the given variables set or replaced.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& settings)
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('=') + 1);
        bool replaced = false;
        for (const std::string& setting : settings)
            replaced = replaced || setting.compare(0, name.size(), name) == 0;
        if (!replaced) environment.push_back(text);
    }
    environment.insert(environment.end(), settings.begin(), settings.end());
    return environment;
}

WriterRun RunWriter(const std::string& target, const std::string& source, const Faults& faults,
                    const std::string& state)
{
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::vector<std::string> environment = EnvironmentWith({
        std::string("LD_PRELOAD=") + ORVO_FAULT_SHIM,
        "ORVO_FAULT_AT=" + std::to_string(faults.failAt),
        "ORVO_FAULT_ERRNO=" + std::to_string(faults.errorNumber),
        "ORVO_FAULT_NO_TMPFILE=" + std::to_string(faults.noUnnamedFiles ? faults.unnamedRefusal : 0),
        std::string("ORVO_FAULT_STICKY=") + (faults.staysFull ? "1" : "0"),
        "ORVO_FAULT_CALL=" + faults.call,
        "ORVO_FAULT_TARGET=" + (faults.onTarget ? target : std::string()),
        "ORVO_FAULT_SWAP=" + faults.swap,
        "XDG_STATE_HOME=" + state,
        "ORVO_COPY_BASE=" + state,  // the shared place of copies, where the state folder fails
        // A sanitizer runtime would want to be loaded before the shim.
        std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan : "") + ":verify_asan_link_order=0",
    });
    std::vector<char*> envp;
    for (const std::string& entry : environment)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    std::string program = ORVO_SAFE_FILE_WRITER;
    std::string mode = faults.text ? "text" : "locked";
    char* argv[] = {program.data(), const_cast<char*>(target.c_str()), const_cast<char*>(source.c_str()),
                    faults.text || faults.locked ? mode.data() : nullptr, nullptr};

    WriterRun run;
    const ProgramRun ran = RunCapturingOutput(program, argv, envp.data());
    if (!ran.started) return run;
    run.status = ran.status;
    std::istringstream(ran.output) >> run.calls >> run.errorNumber >> run.keptCopy >> run.descriptorsKept >>
        run.failedCall >> run.firstWrite;
    return run;
}

struct FaultCase {
    const char* name;
    std::size_t oldSize;      // 0: there is no file at the target yet
    bool secondLink;          // the target has a second name, so it is written in place
    bool noUnnamedFiles;      // as on a file system without O_TMPFILE
    bool otherOwner = false;  // the file is another user's in group 0, and root saves it
};

class FaultTest : public testing::TestWithParam<FaultCase> {};

// Fails each call of a save in turn, with a plain error and with a refusal, which may turn the save to
// another way: the save reports the failure or is complete, and the file is old or new, never between.
TEST_P(FaultTest, FailedCallKeepsTheOldFileOrCompletesTheNew)
{
    const FaultCase& c = GetParam();
    if (c.otherOwner && geteuid() != 0) GTEST_SKIP() << "only root can make files of other users";
    TempFolder folder;
    TempFolder scratch;
    const std::string path = folder.File("dump.syx");
    const std::string twin = folder.File("twin.syx");
    const std::string lookAlike = folder.File(".dump.syx");  // the new file's name without mark and letters
    const std::string source = scratch.File("new");
    const Bytes fresh = NewBytes();
    const Bytes old = Pattern(c.oldSize, 9);
    WriteBytes(source, fresh, 0644);
    WriteBytes(lookAlike, kOld, 0644);
    const auto reset = [&] {
        if (c.oldSize > 0)
            WriteBytes(path, old, 0640);
        else
            unlink(path.c_str());
        if (c.otherOwner) {
            ASSERT_EQ(chown(path.c_str(), kOtherUser, kRoot), 0);
        }
    };
    reset();
    const std::vector<char> note = {'k', 'e', 'p', 't'};
    const bool hasNote = c.oldSize > 0 && SetAttribute(path, "user.orvo.note", note);
    if (c.secondLink) {
        ASSERT_EQ(link(path.c_str(), twin.c_str()), 0);
    }
    const std::set<std::string> names = folder.Names();

    TempFolder state;
    const std::string copies = state.File("orvo");
    const WriterRun clean = RunWriter(path, source, Faults{0, 0, c.noUnnamedFiles, false}, state.Path());
    ASSERT_TRUE(ExitedWith(clean.status, 0)) << "wait status " << clean.status;
    ASSERT_GE(clean.calls, 4) << "the shim saw too few calls: is it preloaded?";
    reset();
    int failures = 0;
    for (const int errorNumber : {EIO, EACCES}) {
        for (long at = 1; at <= clean.calls; ++at) {
            SCOPED_TRACE("call " + std::to_string(at) + " fails with " + std::strerror(errorNumber));
            const WriterRun run =
                RunWriter(path, source, Faults{at, errorNumber, c.noUnnamedFiles, false}, state.Path());
            ASSERT_TRUE(ExitedWith(run.status, 0) || ExitedWith(run.status, 1))
                << "wait status " << run.status;
            const bool saved = ExitedWith(run.status, 0);
            EXPECT_EQ(run.keptCopy, "-");
            EXPECT_EQ(run.descriptorsKept, 1) << "a descriptor was closed or left open";
            EXPECT_EQ(ReadBytes(lookAlike), kOld);
            // Only a copy whose removal failed stays; it is whole.
            if (fs::exists(copies)) {
                for (const auto& entry : fs::directory_iterator(copies)) {
                    EXPECT_EQ(run.failedCall, "unlink") << "a copy left without need: " << entry.path();
                    EXPECT_EQ(ReadBytes(entry.path().string()), old) << "a copy that is not the old file";
                    fs::remove(entry.path());
                }
            }
            if (!saved) {
                ++failures;
                EXPECT_EQ(run.errorNumber, errorNumber) << "the failure was reported as another";
            }
            if (c.oldSize == 0 && !fs::exists(path)) {
                EXPECT_FALSE(saved);
                EXPECT_EQ(folder.Names(), names);
                continue;
            }
            const Bytes now = ReadBytes(path);
            EXPECT_TRUE(now == fresh || (now == old && c.oldSize > 0));
            if (saved) {
                EXPECT_EQ(now, fresh);
            }
            const std::set<std::string> created = {"dump.syx", ".dump.syx"};
            EXPECT_EQ(folder.Names(), c.oldSize > 0 ? names : created);
            EXPECT_EQ(ModeOf(path), c.oldSize > 0 ? 0640 : 0666 & ~CurrentUmask());
            if (hasNote) {
                EXPECT_EQ(AttributeOf(path, "user.orvo.note"), note);
            }
            if (c.otherOwner) {
                EXPECT_EQ(StatOf(path).st_uid, kOtherUser);
                EXPECT_EQ(StatOf(path).st_gid, kRoot);
            }
            if (c.secondLink) {
                EXPECT_EQ(ReadBytes(twin), now);
                EXPECT_EQ(StatOf(twin).st_ino, StatOf(path).st_ino);
            }
            reset();
        }
    }
    EXPECT_GT(failures, 0);
}

// A disk that stays full from one call of an in-place save on: the old bytes cannot be put back either.
// Each save is refused before a byte changes, or puts the old file back, or says that the file is
// damaged and names a copy that holds the old file whole; only then is the file changed.
TEST(WriteFileSafely, PersistentWriteFailureInPlaceNamesAWholeCopyOfTheOldFile)
{
    TempFolder folder;
    TempFolder scratch;
    TempFolder state;
    const std::string path = folder.File("dump.syx");
    const std::string source = scratch.File("new");
    const Bytes fresh = NewBytes();
    const Bytes old = Pattern(kDumpFileSize + 500, 9);
    WriteBytes(source, fresh, 0644);
    WriteBytes(path, old, 0644);
    ASSERT_EQ(link(path.c_str(), folder.File("twin.syx").c_str()), 0);
    const WriterRun clean = RunWriter(path, source, Faults{}, state.Path());
    ASSERT_TRUE(ExitedWith(clean.status, 0)) << "wait status " << clean.status;
    int damaged = 0;
    for (long at = 1; at <= clean.calls; ++at) {
        SCOPED_TRACE("from call " + std::to_string(at) + " on the disk is full");
        WriteBytes(path, old, 0644);
        const struct timespec oldVersion = StatOf(path).st_mtim;
        const WriterRun run = RunWriter(path, source, Faults{at, ENOSPC, false, true}, state.Path());
        const Bytes now = ReadBytes(path);
        if (ExitedWith(run.status, 0)) {
            EXPECT_EQ(now, fresh);
        } else if (run.keptCopy == "-") {
            EXPECT_EQ(run.errorNumber, ENOSPC);
            EXPECT_TRUE(now == old || now == fresh);
        } else {
            ++damaged;
            EXPECT_EQ(run.errorNumber, ENOSPC);
            EXPECT_EQ(run.keptCopy.rfind(state.File("orvo/"), 0), 0u) << run.keptCopy;
            EXPECT_EQ(ReadBytes(run.keptCopy), old);
            const struct timespec copyVersion = StatOf(run.keptCopy).st_mtim;
            EXPECT_TRUE(copyVersion.tv_sec == oldVersion.tv_sec && copyVersion.tv_nsec == oldVersion.tv_nsec)
                << "the copy does not carry the time of the version it holds";
            setenv("XDG_STATE_HOME", state.Path().c_str(), 1);
            const std::optional<KeptCopyFound> found = KeptCopyOf(path);
            EXPECT_TRUE(found && found->path == run.keptCopy) << "a later load would not tell of the copy";
            unsetenv("XDG_STATE_HOME");
        }
        // A copy whose removal was the failed call stays too; any copy holds the old file whole.
        if (fs::exists(state.File("orvo"))) {
            for (const auto& entry : fs::directory_iterator(state.File("orvo"))) {
                EXPECT_EQ(ReadBytes(entry.path().string()), old);
                fs::remove(entry.path());
            }
        }
        EXPECT_EQ(folder.Names(), (std::set<std::string>{"dump.syx", "twin.syx"}));
    }
    EXPECT_GT(damaged, 0) << "no failure came between the first changed byte and the put-back";
}

class SwappedFileTest : public testing::TestWithParam<bool> {};

// Another program replaces the file at each of the save's opens of its name in turn: the save in place
// writes the new bytes where the name now leads, or fails and leaves the other program's file as it
// was; it never reports a save that wrote nothing. The old file, kept by its second name, is untouched
// on a failure. The parameter: the save holds the file's lock, as a dump's save does.
TEST_P(SwappedFileTest, SaveInPlaceWritesTheNewBytesOrFails)
{
    TempFolder folder;
    TempFolder scratch;
    TempFolder state;
    const std::string path = folder.File("dump.syx");
    const std::string twin = folder.File("twin.syx");
    const std::string other = folder.File("other.syx");
    const std::string source = scratch.File("new");
    const Bytes fresh = NewBytes();
    const Bytes others = Pattern(300, 7);
    WriteBytes(source, fresh, 0644);
    const auto reset = [&] {
        unlink(path.c_str());
        unlink(twin.c_str());
        WriteBytes(path, kOld, 0644);
        ASSERT_EQ(link(path.c_str(), twin.c_str()), 0);
        WriteBytes(other, others, 0644);
    };
    reset();
    Faults faults{0, 0, false, false, "open", true, false, GetParam()};
    const WriterRun clean = RunWriter(path, source, faults, state.Path());
    ASSERT_TRUE(ExitedWith(clean.status, 0)) << "wait status " << clean.status;
    ASSERT_GE(clean.calls, 1) << "a clean save never opened the file by its name";
    faults.swap = other;
    int refused = 0;
    for (long at = 1; at <= clean.calls; ++at) {
        SCOPED_TRACE("the file is replaced at open " + std::to_string(at) + " of its name");
        reset();
        faults.failAt = at;
        const WriterRun run = RunWriter(path, source, faults, state.Path());
        ASSERT_EQ(run.failedCall, "open") << "the file was not replaced";
        if (ExitedWith(run.status, 0)) {
            EXPECT_EQ(ReadBytes(path), fresh) << "a save reported whole that did not write the file";
        } else {
            ++refused;
            EXPECT_TRUE(ExitedWith(run.status, 1)) << "wait status " << run.status;
            EXPECT_NE(run.errorNumber, 0);
            EXPECT_EQ(ReadBytes(path), others) << "the other program's file was changed";
            EXPECT_EQ(ReadBytes(twin), kOld);
        }
        EXPECT_EQ(run.keptCopy, "-");
        EXPECT_EQ(folder.Names(), (std::set<std::string>{"dump.syx", "twin.syx"}));
    }
    EXPECT_GT(refused, 0) << "no open came between the file's examination and its writing";
}

INSTANTIATE_TEST_SUITE_P(Saves, SwappedFileTest, testing::Values(false, true),
                         [](const auto& row) { return std::string(row.param ? "Locked" : "Unlocked"); });

class UnnamedRefusalTest : public testing::TestWithParam<int> {};

// Every way a file system refuses unnamed files that the save goes around: a named temporary instead.
TEST_P(UnnamedRefusalTest, SaveGoesThroughANamedTemporary)
{
    TempFolder folder;
    TempFolder scratch;
    TempFolder state;
    const std::string path = folder.File("dump.syx");
    const std::string source = scratch.File("new");
    WriteBytes(source, NewBytes(), 0644);
    WriteBytes(path, kOld, 0644);
    const ino_t before = StatOf(path).st_ino;
    Faults faults{0, 0, true, false};
    faults.unnamedRefusal = GetParam();
    const WriterRun run = RunWriter(path, source, faults, state.Path());
    EXPECT_TRUE(ExitedWith(run.status, 0)) << "wait status " << run.status;
    EXPECT_EQ(ReadBytes(path), NewBytes());
    EXPECT_NE(StatOf(path).st_ino, before) << "written in place instead of replaced";
    EXPECT_EQ(folder.Names(), std::set<std::string>{"dump.syx"});
    // The named temporary is the saver's alone while the bytes go in, whatever the umask and old mode.
    EXPECT_EQ(run.firstWrite, "600/1");
}

INSTANTIATE_TEST_SUITE_P(Refusals, UnnamedRefusalTest, testing::Values(EOPNOTSUPP, EISDIR, EINVAL));

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Saves, FaultTest,
    testing::Values(
        //        name                  old size            2 links  no O_TMPFILE  another's
        FaultCase{"UnnamedNewFile",     kDumpFileSize,      false,   false},
        FaultCase{"NamedNewFile",       kDumpFileSize,      false,   true},
        FaultCase{"CreatedFile",        0,                  false,   false},
        FaultCase{"CreatedNamedFile",   0,                  false,   true},
        FaultCase{"OtherUsersFile",     kDumpFileSize,      false,   false,       true},
        FaultCase{"InPlaceGrowing",     100,                true,    false},
        FaultCase{"InPlaceShrinking",   kDumpFileSize + 99, true,    false}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

struct StampCase {
    const char* name;
    std::function<void(const std::string& path, const TempFolder& folder)> change;
    bool same;
};

// Sets the file's time of last write, so that a rewrite within the clock's step still tells apart.
void SetModified(const std::string& path, long nanoseconds)
{
    const struct timespec times[2] = {{0, UTIME_OMIT}, {1'000'000'000, nanoseconds}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

class StampTest : public testing::TestWithParam<StampCase> {};

// A stamp tells the file another program has written or replaced since from the file as it was read.
TEST_P(StampTest, TellsAnotherVersionOfTheFile)
{
    const TempFolder folder;
    const std::string path = folder.File("dump.syx");
    WriteBytes(path, Pattern(64, 1), 0644);
    SetModified(path, 0);
    const std::optional<FileStamp> before = StampOfFile(path);
    ASSERT_TRUE(before.has_value());
    GetParam().change(path, folder);
    const std::optional<FileStamp> after = StampOfFile(path);
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(*after == *before, GetParam().same);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StampTest,
    testing::Values(StampCase{"Untouched", [](const std::string&, const TempFolder&) {}, true},
                    StampCase{"PermissionsOnly",
                              [](const std::string& path, const TempFolder&) { chmod(path.c_str(), 0444); },
                              true},
                    StampCase{"RewrittenInPlaceSameSize",
                              [](const std::string& path, const TempFolder&) {
                                  WriteBytes(path, Pattern(64, 2), 0644);
                                  SetModified(path, 1);  // one nanosecond later
                              },
                              false},
                    StampCase{"Grown",
                              [](const std::string& path, const TempFolder&) {
                                  WriteBytes(path, Pattern(65, 1), 0644);
                                  SetModified(path, 0);
                              },
                              false},
                    StampCase{"ReplacedByRename",
                              [](const std::string& path, const TempFolder& folder) {
                                  const std::string other = folder.File("new.syx");
                                  WriteBytes(other, Pattern(64, 1), 0644);
                                  SetModified(other, 0);
                                  ASSERT_EQ(rename(other.c_str(), path.c_str()), 0);
                              },
                              false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(StampOfFile, FileThatIsGoneHasNone)
{
    const TempFolder folder;
    EXPECT_FALSE(StampOfFile(folder.File("gone.syx")).has_value());
}

enum class Save {
    Replaced,  // a file replaced by a new one
    InPlace,   // a file with a second name, written in place
    Fifo,      // text into a fifo with a reader
    Locked,    // a file replaced by a new one while the save holds its lock, as a dump's save does
};

struct CallFaultCase {
    const char* name;
    Save save;
    bool noUnnamedFiles;  // as on a file system without O_TMPFILE
    bool leftover;        // a temporary that a cut-short save left lies beside the target
    const char* call;     // the function whose calls fail in turn
    bool onTarget;        // only its calls on the target's descriptor
    int errorNumber;
    bool saved;              // the save succeeds all the same (with the new bytes), or fails with errorNumber
    bool nextPlace = false;  // the kept copy goes to the next place, the state folder having failed
};

class CallFaultTest : public testing::TestWithParam<CallFaultCase> {};

// Fails each call of one function in turn: a failure that leaves the target's bytes unsure is reported
// and puts the old bytes back, one that the save can go around is gone around. A clean save makes the
// call at least once.
TEST_P(CallFaultTest, FailedCallIsReportedOrGoneAround)
{
    const CallFaultCase& c = GetParam();
    TempFolder folder;
    TempFolder scratch;
    TempFolder state;
    const bool fifo = c.save == Save::Fifo;
    const std::string path = folder.File("dump.syx");
    const std::string leftover = folder.File(".dump.syx.orvo-tmp-Ab3dE9");
    const std::string source = scratch.File("new");
    const Bytes fresh = NewBytes();
    WriteBytes(source, fresh, 0644);
    int reader = -1;
    if (fifo) {
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
    } else {
        WriteBytes(path, kOld, 0644);
    }
    if (c.save == Save::InPlace) {
        ASSERT_EQ(link(path.c_str(), folder.File("twin.syx").c_str()), 0);
    }
    const std::set<std::string> names = folder.Names();
    const auto reset = [&] {
        Bytes drained(2 * kDumpFileSize);
        if (fifo) {
            while (read(reader, drained.data(), drained.size()) > 0) {
            }
        } else {
            WriteBytes(path, kOld, 0644);
        }
        if (c.leftover) WriteBytes(leftover, Pattern(100, 2), 0600);
    };
    reset();
    Faults faults{0, 0, c.noUnnamedFiles, false, c.call, c.onTarget, fifo, c.save == Save::Locked};
    const WriterRun clean = RunWriter(path, source, faults, state.Path());
    ASSERT_TRUE(ExitedWith(clean.status, 0)) << "wait status " << clean.status;
    ASSERT_GE(clean.calls, 1) << "a clean save made no call of " << c.call;
    for (long at = 1; at <= clean.calls; ++at) {
        SCOPED_TRACE("call " + std::to_string(at) + " of " + c.call + " fails");
        reset();
        faults.failAt = at;
        faults.errorNumber = c.errorNumber;
        const WriterRun run = RunWriter(path, source, faults, state.Path());
        EXPECT_TRUE(ExitedWith(run.status, c.saved ? 0 : 1)) << "wait status " << run.status;
        EXPECT_EQ(run.errorNumber, c.saved ? 0 : c.errorNumber);
        EXPECT_EQ(run.failedCall, c.call);
        EXPECT_EQ(run.descriptorsKept, 1);
        if (!fifo) {
            EXPECT_EQ(ReadBytes(path), c.saved ? fresh : kOld);
        }
        if (c.leftover) {
            EXPECT_EQ(ReadBytes(leftover), Pattern(100, 2)) << "a leftover that stays is left whole";
            fs::remove(leftover);
        }
        EXPECT_EQ(folder.Names(), names);
        const std::string shared = state.File("orvo-" + std::to_string(geteuid()));
        EXPECT_EQ(fs::exists(shared), c.nextPlace)
            << "the copy did not go to the next place, or went there without need";
        for (const std::string& place : {state.File("orvo"), shared}) {
            EXPECT_TRUE(!fs::exists(place) || fs::is_empty(place)) << "a copy stayed in " << place;
        }
    }
    if (reader >= 0) close(reader);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Calls, CallFaultTest,
    testing::Values(
        //            name                    save             no O_TMPFILE leftover call        on target error   saved  next place
        CallFaultCase{"InPlaceFlush",         Save::InPlace,   false,       false,   "fsync",    true,     EIO,    false},
        CallFaultCase{"FifoFlush",            Save::Fifo,      false,       false,   "fsync",    true,     EIO,    false},
        CallFaultCase{"FifoClose",            Save::Fifo,      false,       false,   "close",    true,     EIO,    false},
        CallFaultCase{"TakenNameGivenUp",     Save::Replaced,  false,       false,   "linkat",   false,    EEXIST, true},
        CallFaultCase{"TakenNamedNameGivenUp",Save::Replaced,  true,        false,   "open",     false,    EEXIST, true},
        CallFaultCase{"LeftoverThatStays",    Save::Replaced,  false,       true,    "unlinkat", false,    EACCES, true},
        // A file system without locks (some network folders): a dump's save goes on unlocked.
        CallFaultCase{"LockUnavailable",      Save::Locked,    false,       false,   "fcntl",    true,     ENOLCK, true},
        // A full state folder: the copy's write fails there, and the copy goes to the next place.
        CallFaultCase{"FullStateFolder",      Save::InPlace,   false,       false,   "pwrite",   false,    ENOSPC, true,  true}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

}  // namespace

}  // namespace orvo
