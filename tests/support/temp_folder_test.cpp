// Tests of the tests' temporary folder: fresh, removed with its contents, and a loud stop without one.
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace orvo {

namespace {

namespace fs = std::filesystem;

TEST(TempFolder, IsAFreshEmptyFolderOfItsOwn)
{
    const TempFolder first;
    const TempFolder second;
    EXPECT_TRUE(fs::is_directory(first.Path()));
    EXPECT_NE(first.Path(), second.Path());
    EXPECT_TRUE(first.Names().empty());
    EXPECT_EQ(first.File("a.syx"), first.Path() + "/a.syx");
}

TEST(TempFolder, IsRemovedWithEverythingInIt)
{
    std::string path;
    {
        const TempFolder folder;
        path = folder.Path();
        fs::create_directory(folder.File("sub"));
        std::ofstream(folder.File("sub/file")) << "bytes";
        EXPECT_EQ(folder.Names(), std::set<std::string>{"sub"});
    }
    EXPECT_FALSE(fs::exists(path));
}

// A test that went on without its folder would write beside an empty path, at the root of the disk. TMPDIR
// and /proc are POSIX's.
#ifndef _WIN32
class NoFolderTest : public testing::TestWithParam<const char*> {};

TEST_P(NoFolderTest, StopsTheTestProgramWithTheReason)
{
    EXPECT_DEATH(
        {
            setenv("TMPDIR", GetParam(), 1);
            const TempFolder folder;
        },
        "cannot create a temporary folder");
}

// /proc takes no new folders, not even from root.
INSTANTIATE_TEST_SUITE_P(Places, NoFolderTest, testing::Values("/proc", "/nonexistent-orvo-folder"));
#endif

}  // namespace

}  // namespace orvo
