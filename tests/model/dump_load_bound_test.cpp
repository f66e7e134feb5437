// Tests of the dump loader on files that are no dump: huge files, endless devices and fifos are judged
// without reading or holding more than the largest dump file and one byte, and without waiting.
#include "allocation_probe.h"
#include "dump_file.h"
#include "file_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace orvo {

namespace {

constexpr std::size_t kLargestDumpFile = 4097 + 29198;

enum class Source { SparseFile, Device, Fifo };

struct LoadCase {
    const char* name;
    Source source;
    const char* device;  // for Device
    bool streams;
    LoadStatus status;
};

class LoadBoundTest : public testing::TestWithParam<LoadCase> {
protected:
    void SetUp() override { alarm(kHangGuardSeconds); }  // a load that waits ends the test program
    void TearDown() override { alarm(0); }
};

TEST_P(LoadBoundTest, RejectsWithinTheBound)
{
    const LoadCase& c = GetParam();
    TempFolder folder;
    std::string path = folder.File("source");
    if (c.source == Source::SparseFile) {
        WriteBytes(path, {}, 0644);
        ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(kTwoGiB)), 0);
    }
    if (c.source == Source::Fifo) {
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    }
    if (c.source == Source::Device) path = c.device;

    ResetLargestAllocation();
    const LoadResult result = LoadDump(path, ReadPolicy{.streams = c.streams});
    EXPECT_LE(LargestAllocation(), kLargestDumpFile + 1) << "a buffer beyond the largest dump file";
    EXPECT_EQ(result.status, c.status);
    EXPECT_FALSE(result.dump.has_value());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Sources, LoadBoundTest,
    testing::Values(
        //       name                    source              device          streams  status
        LoadCase{"SparseTwoGiBFile",     Source::SparseFile, nullptr,        false,   LoadStatus::WrongSize},
        LoadCase{"EndlessZeros",         Source::Device,     "/dev/zero",    true,    LoadStatus::WrongSize},
        LoadCase{"EndlessRandomBytes",   Source::Device,     "/dev/urandom", true,    LoadStatus::WrongSize},
        LoadCase{"DeviceRefused",        Source::Device,     "/dev/zero",    false,   LoadStatus::NotAFile},
        // Nobody writes the fifo: as a stream it is empty, and a regular file it is not.
        LoadCase{"FifoWithoutWriter",    Source::Fifo,       nullptr,        true,    LoadStatus::WrongSize},
        LoadCase{"FifoRefused",          Source::Fifo,       nullptr,        false,   LoadStatus::NotAFile}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

}  // namespace

}  // namespace orvo
