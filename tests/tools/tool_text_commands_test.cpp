// Tests of `orvo-tool export` and `orvo-tool import` as commands: files in and out, and the bound on
// what import reads.
#include "tool_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

namespace orvo {

namespace {

class ExportImport : public testing::TestWithParam<bool> {};

// The text goes to a file or to stdout; either way import gives back what resave writes.
TEST_P(ExportImport, GivesBackTheFileResaveWrites)
{
    const bool toFile = GetParam();
    TempFolder folder;
    const LoadedDump dump = RandomDump(21, 1, 5);
    const std::string file = folder.File("dump.syx");
    const std::string json = folder.File("dump.json");
    WriteBytes(file, DumpFileBytes(dump.image, std::string(dump.image.bytes.begin() + 14602,
                                                           dump.image.bytes.begin() + 14602 + dump.leading)));
    const ToolRun exported =
        toFile ? RunToolWith({"export", "-o", json, file}) : RunToolWith({"export", file});
    ASSERT_EQ(exported.status, 0) << exported.err;
    if (!toFile) WriteBytes(json, Bytes(exported.out.begin(), exported.out.end()));
    EXPECT_EQ(toFile ? "" : exported.out.substr(0, 1), toFile ? exported.out : "{");

    ASSERT_EQ(RunToolWith({"resave", file, folder.File("resaved.syx")}).status, 0);
    const ToolRun imported = RunToolWith({"import", json, folder.File("imported.syx")});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out + imported.err, "");
    EXPECT_EQ(ReadBytes(folder.File("imported.syx")), ReadBytes(folder.File("resaved.syx")));
}

INSTANTIATE_TEST_SUITE_P(Outputs, ExportImport, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& row) {
                             return row.param ? "ToFile" : "ToStdout";
                         });

// Reading stops one byte past the bound, so a huge file costs no more than that.
TEST(ImportCommand, RefusesATextLargerThanSixteenMebibytes)
{
    TempFolder folder;
    const std::string json = folder.File("huge.json");
    WriteBytes(json, {});
    ASSERT_EQ(truncate(json.c_str(), 16 * 1024 * 1024 + 1), 0);
    const ToolRun run = RunToolWith({"import", json, folder.File("out.syx")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "orvo-tool: " + json + ": larger than 16 MiB, the most this command reads\n");
    EXPECT_FALSE(FileExists(folder.File("out.syx")));
}

}  // namespace

}  // namespace orvo
