// Tests of what the safe writer writes through: links planted by another user in a shared folder are
// refused, only regular files take a dump, and a bind-mounted file is written where it stands.
#include "file_test_support.h"
#include "safe_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <sched.h>
#include <set>
#include <string>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace orvo {

namespace {

namespace fs = std::filesystem;

const Bytes kOld = {'o', 'l', 'd'};
const Bytes kNew = Pattern(29198, 7);

constexpr uid_t kRoot = 0;
constexpr uid_t kSaver = 65534;
constexpr gid_t kSaverGroup = 65534;
constexpr uid_t kOtherUser = 65533;
constexpr int kCannotDrop = 3;
constexpr int kRefused = 4;

// Runs step as saver in a child process: root stays root, anyone else drops every privilege.
int RunAs(uid_t saver, const std::function<int()>& step)
{
    return RunInChild([&] {
        const gid_t groups[] = {kSaverGroup};
        if (saver != kRoot && (setgroups(1, groups) != 0 || setgid(kSaverGroup) != 0 || setuid(saver) != 0))
            return kCannotDrop;
        return step();
    });
}

struct PlantedCase {
    const char* name;
    uid_t folderOwner;  // of the sticky, world-writable folder
    uid_t linkOwner;
    uid_t saver;
    bool followed;  // the kernel's rule: the link's owner is the saver or the folder's owner
};

class PlantedLinkTest : public testing::TestWithParam<PlantedCase> {};

// The link points at a file of the saver's that lies outside the shared folder; a refused save changes
// neither it nor the link, and leaves nothing in the shared folder.
TEST_P(PlantedLinkTest, LinkInAStickyFolderIsFollowedOnlyAsTheKernelWould)
{
    const PlantedCase& c = GetParam();
    if (geteuid() != 0) GTEST_SKIP() << "only root can make links of other users and drop to one";
    TempFolder root;
    ASSERT_EQ(chmod(root.Path().c_str(), 0755), 0);
    const std::string shared = root.File("shared");
    const std::string own = root.File("own");
    ASSERT_EQ(mkdir(shared.c_str(), 0777), 0);
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    ASSERT_EQ(chown(shared.c_str(), c.folderOwner, c.folderOwner), 0);
    ASSERT_EQ(mkdir(own.c_str(), 0700), 0);
    ASSERT_EQ(chown(own.c_str(), c.saver, c.saver == kRoot ? kRoot : kSaverGroup), 0);
    const std::string target = own + "/private.syx";
    WriteBytes(target, kOld, 0600);
    ASSERT_EQ(chown(target.c_str(), c.saver, c.saver == kRoot ? kRoot : kSaverGroup), 0);
    const std::string link = shared + "/dump.syx";
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    ASSERT_EQ(lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
    for (const Destination destination : {Destination::FileOnly, Destination::FileOrStream}) {
        const int status = RunAs(c.saver, [&] {
            const FileResult result = WriteFileSafely(link, kNew, destination);
            if (result.error == FileError::PlantedLink) return kRefused;
            return result.ok() ? 0 : 1;
        });
        if (ExitedWith(status, kCannotDrop)) GTEST_SKIP() << "cannot switch to user " << c.saver;
        EXPECT_TRUE(ExitedWith(status, c.followed ? 0 : kRefused)) << "wait status " << status;
        EXPECT_EQ(ReadBytes(target), c.followed ? kNew : kOld);
        EXPECT_TRUE(fs::is_symlink(link));
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(shared))
            names.insert(entry.path().filename().string());
        EXPECT_EQ(names, std::set<std::string>{"dump.syx"});
        WriteBytes(target, kOld, 0600);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Owners, PlantedLinkTest,
    testing::Values(
        //           name                          folder owner link owner  saver   followed
        PlantedCase{"OtherUsersLinkRefusedToRoot",  kRoot,       kOtherUser, kRoot,  false},
        PlantedCase{"OtherUsersLinkRefusedToUser",  kRoot,       kOtherUser, kSaver, false},
        PlantedCase{"OwnLinkFollowed",              kRoot,       kSaver,     kSaver, true},
        PlantedCase{"RootsOwnLinkFollowed",         kRoot,       kRoot,      kRoot,  true},
        PlantedCase{"FolderOwnersLinkFollowed",     kOtherUser,  kOtherUser, kSaver, true}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

// A Unix socket bound at path; -1 where none can be made.
int BindSocket(const std::string& path)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (fd < 0 || path.size() >= sizeof address.sun_path) return -1;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

enum class Kind { CharacterDevice, NullDevice, Fifo, Socket, Folder };

struct NonRegularCase {
    const char* name;
    Kind kind;
    bool throughLink;
    Destination destination;
    FileError error;  // None: written where it stands
};

class NonRegularTargetTest : public testing::TestWithParam<NonRegularCase> {};

// Nothing but a regular file takes a dump, whatever a link names; text also goes to a fifo with a reader
// and to the null device, never to another device, a socket or a folder. The target stays what it was.
TEST_P(NonRegularTargetTest, OnlyWhatTheDestinationTakesIsWritten)
{
    const NonRegularCase& c = GetParam();
    TempFolder folder;
    const std::string node = folder.File("node");
    int keep = -1;  // a reader of the fifo, the socket
    switch (c.kind) {
    case Kind::CharacterDevice:  // the zero device takes every write and tells nothing of it
        if (mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 5)) != 0)
            GTEST_SKIP() << "no device nodes here: " << std::strerror(errno);
        break;
    case Kind::NullDevice:
        if (mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            GTEST_SKIP() << "no device nodes here: " << std::strerror(errno);
        break;
    case Kind::Fifo:
        ASSERT_EQ(mkfifo(node.c_str(), 0600), 0);
        keep = open(node.c_str(), O_RDONLY | O_NONBLOCK);
        break;
    case Kind::Socket:
        keep = BindSocket(node);
        if (keep < 0) GTEST_SKIP() << "no socket at " << node;
        break;
    case Kind::Folder:
        ASSERT_EQ(mkdir(node.c_str(), 0700), 0);
        break;
    }
    const struct stat before = StatOf(node);
    std::string path = node;
    if (c.throughLink) {
        path = folder.File("link.syx");
        ASSERT_EQ(symlink("node", path.c_str()), 0);
    }
    const FileResult result = WriteFileSafely(path, kNew, c.destination);
    EXPECT_EQ(result.error, c.error) << std::strerror(result.errorNumber);
    if (c.kind == Kind::Fifo) {
        Bytes received(kNew.size() + 1);
        const ssize_t got = read(keep, received.data(), received.size());
        if (c.error == FileError::None)
            EXPECT_EQ(got, static_cast<ssize_t>(kNew.size()));
        else
            EXPECT_LE(got, 0);
    }
    if (keep >= 0) close(keep);
    const struct stat after = StatOf(node);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(folder.Names().size(), c.throughLink ? 2u : 1u);
}

constexpr Destination kDump = Destination::FileOnly;
constexpr Destination kText = Destination::FileOrStream;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Kinds, NonRegularTargetTest,
    testing::Values(
        //              name                     kind                   link   destination error
        NonRegularCase{"DumpToDeviceLink",       Kind::CharacterDevice, true,  kDump, FileError::NotAFile},
        NonRegularCase{"TextToDeviceLink",       Kind::CharacterDevice, true,  kText, FileError::NotAFile},
        NonRegularCase{"DumpToNullDevice",       Kind::NullDevice,      false, kDump, FileError::NotAFile},
        NonRegularCase{"TextToNullDeviceLink",   Kind::NullDevice,      true,  kText, FileError::None},
        NonRegularCase{"DumpToFifoLink",         Kind::Fifo,            true,  kDump, FileError::NotAFile},
        NonRegularCase{"TextToFifoLink",         Kind::Fifo,            true,  kText, FileError::None},
        NonRegularCase{"DumpToSocket",           Kind::Socket,          false, kDump, FileError::NotAFile},
        NonRegularCase{"TextToSocketLink",       Kind::Socket,          true,  kText, FileError::NotAFile},
        NonRegularCase{"TextToFolderLink",       Kind::Folder,          true,  kText, FileError::BadName}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

// Text may go to the process's own standard output through its name in /dev, a pipe here.
TEST(WriteFileSafely, TextGoesToTheProcesssOwnPipeThroughItsName)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const int status = RunInChild([&] {
        close(ends[0]);
        if (dup2(ends[1], STDOUT_FILENO) < 0) return 2;
        const bool text = WriteFileSafely("/dev/stdout", kOld, Destination::FileOrStream).ok();
        const bool dump = WriteFileSafely("/dev/stdout", kOld).error == FileError::NotAFile;
        return text && dump ? 0 : 1;
    });
    close(ends[1]);
    Bytes received(16);
    const ssize_t got = read(ends[0], received.data(), received.size());
    close(ends[0]);
    EXPECT_TRUE(ExitedWith(status, 0)) << "wait status " << status;
    ASSERT_EQ(got, static_cast<ssize_t>(kOld.size()));
    received.resize(kOld.size());
    EXPECT_EQ(received, kOld);
}

// A file bind-mounted over another cannot be renamed over (EBUSY): it is written in place instead. The
// mount lives in a mount namespace of the child's own, so nothing outlives the test.
TEST(WriteFileSafely, BindMountedFileIsWrittenInPlace)
{
    constexpr int kNoMount = 5;
    TempFolder folder;
    TempFolder state;
    const std::string source = folder.File("source.syx");
    const std::string mounted = folder.File("mounted.syx");
    WriteBytes(source, kOld, 0644);
    WriteBytes(mounted, Bytes{'x'}, 0644);
    const int status = RunInChild([&] {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount(source.c_str(), mounted.c_str(), nullptr, MS_BIND, nullptr) != 0)
            return kNoMount;
        setenv("XDG_STATE_HOME", state.Path().c_str(), 1);
        const FileResult result = WriteFileSafely(mounted, kNew);
        if (!result.ok()) std::fprintf(stderr, "save failed: %s\n", std::strerror(result.errorNumber));
        return result.ok() ? 0 : 1;
    });
    if (ExitedWith(status, kNoMount)) GTEST_SKIP() << "no mount namespace or bind mount can be made here";
    EXPECT_TRUE(ExitedWith(status, 0)) << "wait status " << status;
    EXPECT_EQ(ReadBytes(source), kNew);  // the bound file itself, written in place
    EXPECT_EQ(ReadBytes(mounted), Bytes{'x'});
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"mounted.syx", "source.syx"}));
    EXPECT_TRUE(!fs::exists(state.File("orvo")) || fs::is_empty(state.File("orvo")));
}

}  // namespace

}  // namespace orvo
