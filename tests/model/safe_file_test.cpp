// Tests of the safe file writer and the whole-file reader: failures keep the old file, links and modes
// survive.
#include "errno_cases.h"
#include "safe_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

namespace orvo {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Stands for what was there before: the content of a file to be replaced, or of a buffer to be
// read into. It must vanish on success and survive a failure.
const Bytes kOld = {'o', 'l', 'd', ' ', 'f', 'i', 'l', 'e'};

// The pattern repeats after 251 bytes, which divides no power of two, so a buffer-sized block that
// is skipped, doubled or swapped changes the content.
Bytes NewBytes()
{
    Bytes bytes(29198);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i % 251);
    return bytes;
}

// Uses EXPECT because ASSERT needs a void function. After a failed read the caller gets an empty
// vector and the path is reported.
Bytes Contents(const std::string& path)
{
    Bytes bytes;
    EXPECT_TRUE(ReadWholeFile(path, bytes).ok()) << path;
    return bytes;
}

// Writes first and sets the mode afterwards, so that read-only modes work and the umask has no
// say. A failed ASSERT leaves just this helper; the calling test goes on.
void CreateFile(const std::string& path, const Bytes& bytes, mode_t mode)
{
    ASSERT_TRUE(WriteFileSafely(path, bytes).ok());
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
}

mode_t ModeOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    // Keeps the permission bits together with set-user-ID, set-group-ID and sticky, and drops the
    // file type.
    return st.st_mode & 07777;
}

class NewFileModeTest : public testing::TestWithParam<mode_t> {};

TEST_P(NewFileModeTest, NewFileGetsTheModeOfAnOrdinaryCreate)
{
    TempFolder folder;
    // The umask belongs to the whole process. It is put back before the first ASSERT, which could
    // otherwise leave the test with the mask still changed.
    const mode_t previous = umask(GetParam());
    const FileResult result = WriteFileSafely(folder.File("new.syx"), NewBytes());
    umask(previous);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(ModeOf(folder.File("new.syx")), 0666 & ~GetParam());
    EXPECT_EQ(Contents(folder.File("new.syx")), NewBytes());
    // The new name must be the sole entry, so a temporary file left behind by the writer fails the
    // test.
    EXPECT_EQ(folder.Names(), std::set<std::string>{"new.syx"});
}

// With umask 022 the file gets 0666 & ~022 = 0644, with 077 it gets 0600.
INSTANTIATE_TEST_SUITE_P(Umasks, NewFileModeTest, testing::Values(022, 077, 002, 0));

class KeptModeTest : public testing::TestWithParam<mode_t> {};

TEST_P(KeptModeTest, ReplacedFileKeepsItsPermissionBits)
{
    TempFolder folder;
    const std::string path = folder.File("dump.syx");
    CreateFile(path, kOld, GetParam());
    ASSERT_TRUE(WriteFileSafely(path, NewBytes()).ok());
    EXPECT_EQ(ModeOf(path), GetParam());
    EXPECT_EQ(Contents(path), NewBytes());
    EXPECT_EQ(folder.Names(), std::set<std::string>{"dump.syx"});
}

// Each mode lets the owner write, or the save would be refused. An ordinary create never sets the
// execute bits of 0755, so they must come from the old file.
INSTANTIATE_TEST_SUITE_P(Modes, KeptModeTest, testing::Values(0600, 0640, 0755, 0604, 0620));

class ReadOnlyTest : public testing::TestWithParam<mode_t> {};

// Root passes every access check, so the mode bits alone must mark the file read-only.
TEST_P(ReadOnlyTest, ReadOnlyFileIsRefusedAndLeftIntact)
{
    TempFolder folder;
    const std::string path = folder.File("dump.syx");
    CreateFile(path, kOld, GetParam());
    const FileResult result = WriteFileSafely(path, NewBytes());
    EXPECT_EQ(result.error, FileError::AccessDenied);
    // For root the system would not raise this error, so the writer has to report EACCES from the
    // mode bits itself.
    EXPECT_EQ(result.errorNumber, EACCES);
    EXPECT_EQ(Contents(path), kOld);
    EXPECT_EQ(ModeOf(path), GetParam());
    EXPECT_EQ(folder.Names(), std::set<std::string>{"dump.syx"});
}

INSTANTIATE_TEST_SUITE_P(Modes, ReadOnlyTest, testing::Values(0444, 0400, 0555));

// The links are created in the order given, and the save goes through the first one.
struct LinkCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // link name, what it points to
    bool targetExists;
};

class LinkTest : public testing::TestWithParam<LinkCase> {};

TEST_P(LinkTest, SavingThroughALinkReplacesTheFileItNames)
{
    TempFolder folder;
    const std::string target = folder.File("target.syx");
    if (GetParam().targetExists) CreateFile(target, kOld, 0640);
    for (const auto& [link, pointee] : GetParam().links) {
        // The rows are built before the test folder exists, so they cannot hold its path.
        // "/target.syx" loses its slash and becomes a full path in the folder.
        const std::string to = pointee.front() == '/' ? folder.File(pointee.substr(1)) : pointee;
        ASSERT_EQ(symlink(to.c_str(), folder.File(link).c_str()), 0);
    }
    ASSERT_TRUE(WriteFileSafely(folder.File(GetParam().links.front().first), NewBytes()).ok());
    for (const auto& [link, pointee] : GetParam().links)
        EXPECT_TRUE(fs::is_symlink(folder.File(link))) << link;
    // symlink_status does not follow links, so this fails if the target itself had become a link.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
    EXPECT_EQ(Contents(target), NewBytes());
    if (GetParam().targetExists) {
        EXPECT_EQ(ModeOf(target), 0640u);
    }
    // The links plus the target and nothing else: three names for the chain of two links.
    EXPECT_EQ(folder.Names().size(), GetParam().links.size() + 1);
}

// A pointee starting with '/' is made absolute inside the test folder.
INSTANTIATE_TEST_SUITE_P(
    Links, LinkTest,
    testing::Values(LinkCase{"RelativeLink", {{"link.syx", "target.syx"}}, true},
                    LinkCase{"AbsoluteLink", {{"link.syx", "/target.syx"}}, true},
                    LinkCase{
                        "ChainOfLinks", {{"first.syx", "second.syx"}, {"second.syx", "/target.syx"}}, true},
                    LinkCase{"DanglingLinkCreatesItsTarget", {{"link.syx", "target.syx"}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WriteFileSafely, LinkLoopIsReportedWithoutWriting)
{
    TempFolder folder;
    ASSERT_EQ(symlink("b", folder.File("a").c_str()), 0);
    ASSERT_EQ(symlink("a", folder.File("b").c_str()), 0);
    const FileResult result = WriteFileSafely(folder.File("a"), NewBytes());
    EXPECT_EQ(result.error, FileError::Other);
    // a and b point at each other, so resolving never reaches a file. ELOOP has no group of its
    // own and is reported as Other.
    EXPECT_EQ(result.errorNumber, ELOOP);
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"a", "b"}));
}

struct UnwritableCase {
    const char* name;
    std::string path;  // relative paths lie inside the test folder
    FileError error;
};

class UnwritableFolderTest : public testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritableFolderTest, FolderThatTakesNoFileIsReported)
{
    TempFolder folder;
    // Serves as the path component that is no folder in "plain/dump.syx", and as the one name that
    // may be in the folder afterwards.
    CreateFile(folder.File("plain"), kOld, 0644);
    const std::string path = GetParam().path.front() == '/' ? GetParam().path : folder.File(GetParam().path);
    const FileResult result = WriteFileSafely(path, NewBytes());
    EXPECT_EQ(result.error, GetParam().error);
    EXPECT_NE(result.errorNumber, 0);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(folder.Names(), std::set<std::string>{"plain"});
}

// Root may write anywhere on a disk; /proc takes no new files from anyone.
INSTANTIATE_TEST_SUITE_P(
    Folders, UnwritableFolderTest,
    testing::Values(UnwritableCase{"ProcFolder", "/proc/orvo_safe_file_test.syx", FileError::NotFound},
                    UnwritableCase{"MissingFolder", "missing/dump.syx", FileError::NotFound},
                    UnwritableCase{"FileAsFolder", "plain/dump.syx", FileError::NotFound}),
    [](const auto& info) { return std::string(info.param.name); });

// The full device, as a private node in the folder where the system allows one, so that a writer that
// wrongly replaced special files would only replace that node; otherwise /dev/full itself.
std::string FullDevice(const TempFolder& folder)
{
    const std::string node = folder.File("full");
    // Major 1, minor 7 is the number of /dev/full on Linux, where each write fails with ENOSPC.
    const dev_t fullDevice = makedev(1, 7);
    // Making a device node needs privileges, so an ordinary user gets the system's own device.
    if (mknod(node.c_str(), S_IFCHR | 0666, fullDevice) != 0) return "/dev/full";
    const int fd = open(node.c_str(), O_WRONLY);  // a folder on a nodev mount refuses device nodes
    if (fd < 0) return "/dev/full";
    close(fd);
    return node;
}

TEST(WriteFileSafely, FullDeviceReportsDiskFull)
{
    TempFolder folder;
    const std::string device = FullDevice(folder);
    const FileResult result = WriteFileSafely(device, NewBytes());
    EXPECT_EQ(result.error, FileError::DiskFull);
    EXPECT_EQ(result.errorNumber, ENOSPC);
    // A writer that renamed a new file over the device would leave a regular file here.
    EXPECT_TRUE(fs::is_character_file(device));
}

// Raises the file size limit again when the test ends, whatever happens.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &previous_);
        // The default action of SIGXFSZ ends the process. It must be ignored before the limit
        // drops, so that a write beyond the limit fails with EFBIG instead.
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = previous_;
        // Lowers just the soft limit. The hard limit stays, so the destructor can raise the soft
        // one again without privileges.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        // The limit goes back first, while the signal is still ignored.
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, signal_);
    }

private:
    rlimit previous_{};
    void (*signal_)(int) = nullptr;
};

TEST(WriteFileSafely, WriteThatRunsOutOfRoomKeepsTheOldFile)
{
    TempFolder folder;
    const std::string path = folder.File("dump.syx");
    CreateFile(path, kOld, 0644);
    // Declared outside the block so that the result outlives the limit, which ends before the
    // checks run.
    FileResult result;
    {
        // 1000 bytes hold the start of the 29198 new ones, so the write fails partway and not at
        // its beginning.
        const FileSizeLimit limit(1000);
        result = WriteFileSafely(path, NewBytes());
    }
    EXPECT_EQ(result.error, FileError::DiskFull);
    EXPECT_EQ(result.errorNumber, EFBIG);
    EXPECT_EQ(Contents(path), kOld);
    EXPECT_EQ(folder.Names(), std::set<std::string>{"dump.syx"});
}

// A fifo is no regular file: it is written in place, not replaced by one.
TEST(WriteFileSafely, SpecialFileIsWrittenInPlace)
{
    TempFolder folder;
    const std::string path = folder.File("pipe");
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    // Opened before the write, because opening a fifo for writing waits for a reader and this test
    // has one thread. O_NONBLOCK keeps this open from waiting for a writer in turn.
    const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const Bytes sent = {1, 2, 3, 0xF0, 0xF7};
    const FileResult result = WriteFileSafely(path, sent);
    // Larger than the five bytes sent, so surplus bytes would show in the count. The pipe buffers
    // the five, so they can be read after the write has returned.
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

TEST(ReadWholeFile, ReadsEveryByte)
{
    TempFolder folder;
    CreateFile(folder.File("dump.syx"), NewBytes(), 0644);
    // Starts with old content, so a reader that appended instead of replacing would fail.
    Bytes out = kOld;
    ASSERT_TRUE(ReadWholeFile(folder.File("dump.syx"), out).ok());
    EXPECT_EQ(out, NewBytes());
}

struct BoundCase {
    const char* name;
    std::size_t maxBytes;
    std::size_t expected;
};

class ReadFileUpToTest : public testing::TestWithParam<BoundCase> {};

TEST_P(ReadFileUpToTest, ReadsNoMoreThanTheBound)
{
    TempFolder folder;
    CreateFile(folder.File("dump.syx"), NewBytes(), 0644);
    Bytes out = kOld;
    ASSERT_TRUE(ReadFileUpTo(folder.File("dump.syx"), GetParam().maxBytes, out).ok());
    const Bytes all = NewBytes();
    EXPECT_EQ(out, Bytes(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(GetParam().expected)));
}

// 29199 is one more than the file holds and must not count as an error; a bound of 0 succeeds with
// an empty buffer.
INSTANTIATE_TEST_SUITE_P(Bounds, ReadFileUpToTest,
                         testing::Values(BoundCase{"Above", 29199, 29198}, BoundCase{"Exact", 29198, 29198},
                                         BoundCase{"Below", 100, 100}, BoundCase{"Nothing", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadFileUpTo, StopsAnEndlessDeviceAtTheBound)
{
    Bytes out;
    ASSERT_TRUE(ReadFileUpTo("/dev/zero", 100000, out).ok());
    // The device never reports an end of file, so the bound alone ends the read.
    EXPECT_EQ(out, Bytes(100000, 0));
}

// Waiting for a writer that never comes would hang the caller for ever.
TEST(ReadFileUpTo, FifoWithoutWriterReadsAsEmpty)
{
    TempFolder folder;
    const std::string path = folder.File("pipe");
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    Bytes out = kOld;
    ASSERT_TRUE(ReadFileUpTo(path, 100, out).ok());
    // Success with nothing read still empties the buffer of its old content.
    EXPECT_EQ(out, Bytes{});
}

struct ReadFailureCase {
    const char* name;
    std::string path;
    FileError error;
};

class ReadFailureTest : public testing::TestWithParam<ReadFailureCase> {};

TEST_P(ReadFailureTest, FailedReadLeavesTheBufferAlone)
{
    TempFolder folder;
    // Linux lets a folder be opened for reading and fails the read itself, so this case can fail
    // after a successful open.
    ASSERT_EQ(mkdir(folder.File("folder").c_str(), 0755), 0);
    Bytes out = kOld;
    const FileResult result = ReadWholeFile(folder.File(GetParam().path), out);
    EXPECT_EQ(result.error, GetParam().error);
    EXPECT_NE(result.errorNumber, 0);
    EXPECT_EQ(out, kOld);
}

INSTANTIATE_TEST_SUITE_P(Paths, ReadFailureTest,
                         testing::Values(ReadFailureCase{"MissingFile", "missing.syx", FileError::NotFound},
                                         ReadFailureCase{"Folder", "folder", FileError::Other}),
                         [](const auto& info) { return std::string(info.param.name); });

// Translates the shared table's groups into this unit's errors. Without a default label, compilers
// can warn when a new group is not handled.
FileError FileErrorFor(ErrnoMeaning meaning)
{
    switch (meaning) {
    case ErrnoMeaning::NotFound:
        return FileError::NotFound;
    case ErrnoMeaning::AccessDenied:
        return FileError::AccessDenied;
    case ErrnoMeaning::DiskFull:
        return FileError::DiskFull;
    case ErrnoMeaning::Other:
        break;
    }
    return FileError::Other;
}

class FileErrorOfTest : public testing::TestWithParam<ErrnoCase> {};

// The same rows as the framework's file errors, so that both report a failure alike.
TEST_P(FileErrorOfTest, GroupsSystemErrorsByWhatTheUserCanDo)
{
    EXPECT_EQ(FileErrorOf(GetParam().errorNumber), FileErrorFor(GetParam().meaning));
}

INSTANTIATE_TEST_SUITE_P(Errors, FileErrorOfTest, testing::ValuesIn(kErrnoCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FileErrorOf, NoErrorIsNone)
{
    // Stands apart from the table because FileErrorFor never gives None; 0 must not fall into
    // Other like an unknown error.
    EXPECT_EQ(FileErrorOf(0), FileError::None);
}

}  // namespace

}  // namespace orvo
