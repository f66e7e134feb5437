// Tests of the tool on Windows: a name the system reserves or forbids gets a plain message, and nothing is
// written under it.
#include <gtest/gtest.h>

#include <string>

#include "temp_folder.h"
#include "tool_test_support.h"

namespace orvo {

namespace {

class RefusedOutputName : public testing::TestWithParam<const char*> {};

TEST_P(RefusedOutputName, FailsWithAPlainMessageAndWritesNothing)
{
    const TempFolder folder;
    const std::string path = folder.File(GetParam());
    const ToolRun run = RunToolWith({"demo", path});
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("no file can have this name"), std::string::npos) << run.err;
    EXPECT_TRUE(folder.Names().empty());
}

INSTANTIATE_TEST_SUITE_P(Names, RefusedOutputName, testing::Values("CON", "nul.syx", "LPT1.syx", "a?b.syx"));

}  // namespace

}  // namespace orvo
