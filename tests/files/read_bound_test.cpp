// Tests of the bounded reader: what each kind of file gives, that no file makes it read or hold more than
// the bound and one byte, and that no file makes it wait for ever.
#include "allocation_probe.h"
#include "file_test_support.h"
#include "safe_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace orvo {

namespace {

constexpr std::size_t kBound = 100000;  // more than a pipe holds at once (64 KiB)

// Ends the test program with SIGALRM if a read hangs, so that a hang fails the test.
class ReadTest : public testing::Test {
protected:
    void SetUp() override { alarm(kHangGuardSeconds); }
    void TearDown() override { alarm(0); }
};

// A pipe that a thread fills with bytes and then closes; read through its /proc name, as a shell's
// redirection or /dev/stdin would give it.
class FedPipe {
public:
    explicit FedPipe(const Bytes& bytes) : bytes_(bytes)
    {
        if (pipe(fds_) != 0) ADD_FAILURE() << "no pipe";
        feeder_ = std::thread([this] { Feed(); });
    }
    ~FedPipe()
    {
        close(fds_[0]);  // a feeder still writing now fails and ends
        feeder_.join();
    }
    FedPipe(const FedPipe&) = delete;
    FedPipe& operator=(const FedPipe&) = delete;

    std::string path() const { return "/proc/self/fd/" + std::to_string(fds_[0]); }

private:
    void Feed()
    {
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
        for (std::size_t done = 0; done < bytes_.size();) {
            const ssize_t written = write(fds_[1], bytes_.data() + done, bytes_.size() - done);
            if (written <= 0) break;
            done += static_cast<std::size_t>(written);
        }
        close(fds_[1]);
    }

    Bytes bytes_;
    int fds_[2] = {-1, -1};
    std::thread feeder_;
};

ReadResult ReadMeasured(const std::string& path, const ReadPolicy& policy)
{
    ResetLargestAllocation();
    ReadResult result = ReadFileBounded(path, kBound, policy);
    EXPECT_LE(LargestAllocation(), kBound + 1) << "a buffer beyond the bound";
    return result;
}

enum class Kind { RegularFile, SparseFile, Pipe, Device };

struct SourceCase {
    const char* name;
    Kind kind;
    std::uint64_t size;  // of the file, or the bytes fed into the pipe
    const char* device;  // for Device
    bool streams;
    ReadStatus status;
    bool headOnly = false;
};

class SourceTest : public ReadTest, public testing::WithParamInterface<SourceCase> {};

TEST_P(SourceTest, ReadsWithinTheBound)
{
    const SourceCase& c = GetParam();
    TempFolder folder;
    const Bytes bytes = c.kind == Kind::SparseFile ? Bytes() : Pattern(static_cast<std::size_t>(c.size), 7);
    std::string path = folder.File("source");
    if (c.kind == Kind::RegularFile) WriteBytes(path, bytes, 0644);
    if (c.kind == Kind::SparseFile) {
        WriteBytes(path, {}, 0644);
        ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(c.size)), 0);
    }
    if (c.kind == Kind::Device) path = c.device;
    std::unique_ptr<FedPipe> pipe = c.kind == Kind::Pipe ? std::make_unique<FedPipe>(bytes) : nullptr;
    if (pipe) path = pipe->path();

    const ReadResult result = ReadMeasured(path, ReadPolicy{.streams = c.streams, .headOnly = c.headOnly});
    EXPECT_EQ(result.status, c.status);
    if (c.status == ReadStatus::TooLarge && (c.kind == Kind::RegularFile || c.kind == Kind::SparseFile)) {
        EXPECT_EQ(LargestAllocation(), 0u) << "a file known to be too large was read";
    }
    EXPECT_EQ(result.file.errorNumber, 0);
    if (c.status == ReadStatus::Ok && c.kind == Kind::SparseFile) {
        EXPECT_EQ(result.bytes, Bytes(kBound, 0));
    }
    if (c.status == ReadStatus::Ok && (c.kind == Kind::RegularFile || c.kind == Kind::Pipe)) {
        Bytes head = bytes;
        head.resize(std::min(bytes.size(), kBound));
        EXPECT_EQ(result.bytes, head);
    }
    if (c.status != ReadStatus::Ok) {
        EXPECT_TRUE(result.bytes.empty());
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Sources, SourceTest,
    testing::Values(
        //         name                    kind              size         device           streams  status
        SourceCase{"EmptyFile",            Kind::RegularFile, 0,          nullptr,         false,   ReadStatus::Ok},
        SourceCase{"FileAtTheBound",       Kind::RegularFile, kBound,     nullptr,         false,   ReadStatus::Ok},
        SourceCase{"FileOneByteOver",      Kind::RegularFile, kBound + 1, nullptr,         false,   ReadStatus::TooLarge},
        SourceCase{"SparseTwoGiBFile",     Kind::SparseFile,  kTwoGiB,    nullptr,         false,   ReadStatus::TooLarge},
        SourceCase{"PipeAtTheBound",       Kind::Pipe,        kBound,     nullptr,         true,    ReadStatus::Ok},
        SourceCase{"PipeOneByteOver",      Kind::Pipe,        kBound + 1, nullptr,         true,    ReadStatus::TooLarge},
        SourceCase{"PipeFarOver",          Kind::Pipe,        4 * kBound, nullptr,         true,    ReadStatus::TooLarge},
        SourceCase{"PipeRefused",          Kind::Pipe,        kBound,     nullptr,         false,   ReadStatus::NotRegular},
        SourceCase{"EndlessZeros",         Kind::Device,      0,          "/dev/zero",     true,    ReadStatus::TooLarge},
        SourceCase{"EndlessRandomBytes",   Kind::Device,      0,          "/dev/urandom",  true,    ReadStatus::TooLarge},
        SourceCase{"DeviceRefused",        Kind::Device,      0,          "/dev/zero",     false,   ReadStatus::NotRegular},
        SourceCase{"NullDevice",           Kind::Device,      0,          "/dev/null",     true,    ReadStatus::Ok},
        // The head of a longer file or stream, and no byte more.
        SourceCase{"HeadOfAShortFile",     Kind::RegularFile, 10,         nullptr,         false,   ReadStatus::Ok, true},
        SourceCase{"HeadOfALongerFile",    Kind::RegularFile, kBound + 1, nullptr,         false,   ReadStatus::Ok, true},
        SourceCase{"HeadOfASparseFile",    Kind::SparseFile,  kTwoGiB,    nullptr,         false,   ReadStatus::Ok, true},
        SourceCase{"HeadOfALongPipe",      Kind::Pipe,        4 * kBound, nullptr,         true,    ReadStatus::Ok, true},
        SourceCase{"HeadOfEndlessZeros",   Kind::Device,      0,          "/dev/zero",     true,    ReadStatus::Ok, true}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

// Its size shows as 0, yet it has bytes: the end is where reading ends, not the size.
TEST_F(ReadTest, SizelessProcFileIsReadToItsEnd)
{
    const ReadResult result = ReadMeasured("/proc/self/stat", {});
    ASSERT_EQ(result.status, ReadStatus::Ok);
    EXPECT_FALSE(result.bytes.empty());
    EXPECT_EQ(result.bytes.back(), '\n');
}

struct FifoCase {
    const char* name;
    bool streams;
    ReadStatus status;
};

class FifoWithoutWriterTest : public ReadTest, public testing::WithParamInterface<FifoCase> {};

// Nobody writes the fifo: the read ends at once, as empty where streams are taken.
TEST_P(FifoWithoutWriterTest, ReadEndsAtOnce)
{
    TempFolder folder;
    const std::string path = folder.File("fifo");
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    const ReadResult result = ReadMeasured(path, ReadPolicy{.streams = GetParam().streams});
    EXPECT_EQ(result.status, GetParam().status);
    EXPECT_TRUE(result.bytes.empty());
}

INSTANTIATE_TEST_SUITE_P(Policies, FifoWithoutWriterTest,
                         testing::Values(FifoCase{"Streams", true, ReadStatus::Ok},
                                         FifoCase{"RegularFilesOnly", false, ReadStatus::NotRegular}),
                         [](const auto& row) { return std::string(row.param.name); });

// The writer holds the pipe open and sends nothing: the read fails after the policy's wait.
TEST_F(ReadTest, SilentWriterEndsTheReadAfterTheWait)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const ReadPolicy policy{.streams = true, .idleWait = std::chrono::milliseconds(50)};
    const ReadResult result = ReadMeasured("/proc/self/fd/" + std::to_string(fds[0]), policy);
    close(fds[0]);
    close(fds[1]);
    EXPECT_EQ(result.status, ReadStatus::Failed);
    EXPECT_EQ(result.file.errorNumber, ETIMEDOUT);
}

struct FailureCase {
    const char* name;
    const char* path;  // inside the test folder
    FileError error;
    int errorNumber;
};

class ReadFailureTest : public ReadTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(ReadFailureTest, FailureIsReportedWithItsCause)
{
    TempFolder folder;
    ASSERT_EQ(mkdir(folder.File("folder").c_str(), 0755), 0);
    const ReadResult result = ReadMeasured(folder.File(GetParam().path), ReadPolicy{.streams = true});
    EXPECT_EQ(result.status, ReadStatus::Failed);
    EXPECT_EQ(result.file.error, GetParam().error);
    EXPECT_EQ(result.file.errorNumber, GetParam().errorNumber);
}

INSTANTIATE_TEST_SUITE_P(Paths, ReadFailureTest,
                         testing::Values(FailureCase{"MissingFile", "missing", FileError::NotFound, ENOENT},
                                         FailureCase{"Folder", "folder", FileError::BadName, EISDIR}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace

}  // namespace orvo
