// Tests of `orvo-tool export` and `orvo-tool import` as commands: files in and out, and the bound on
// what import reads.
#include "tool_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

namespace orvo {

namespace {

// Where export writes its text: "-o OUT", "-oOUT" (the attached form getopt takes), or stdout.
enum class ExportOutput { SeparateOut, AttachedOut, Stdout };

class ExportImport : public testing::TestWithParam<ExportOutput> {};

std::vector<std::string> ExportArgs(ExportOutput output, const std::string& json, const std::string& file)
{
    switch (output) {
    case ExportOutput::SeparateOut:
        return {"export", "-o", json, file};
    case ExportOutput::AttachedOut:
        return {"export", "-o" + json, file};
    case ExportOutput::Stdout:
        break;
    }
    return {"export", file};
}

// The text goes to a file or to stdout; either way import gives back what resave writes.
TEST_P(ExportImport, GivesBackTheFileResaveWrites)
{
    const bool toFile = GetParam() != ExportOutput::Stdout;
    TempFolder folder;
    const LoadedDump dump = RandomDump(21, 1, 5);
    const std::string file = folder.File("dump.syx");
    const std::string json = folder.File("dump.json");
    WriteBytes(file, DumpFileBytes(dump.image, std::string(dump.image.bytes.begin() + 14602,
                                                           dump.image.bytes.begin() + 14602 + dump.leading)));
    const ToolRun exported = RunToolWith(ExportArgs(GetParam(), json, file));
    ASSERT_EQ(exported.status, 0) << exported.err;
    if (!toFile) WriteBytes(json, Bytes(exported.out.begin(), exported.out.end()));
    EXPECT_EQ(toFile ? "" : exported.out.substr(0, 1), toFile ? exported.out : "{");

    ASSERT_EQ(RunToolWith({"resave", file, folder.File("resaved.syx")}).status, 0);
    const ToolRun imported = RunToolWith({"import", json, folder.File("imported.syx")});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out + imported.err, "");
    EXPECT_EQ(ReadBytes(folder.File("imported.syx")), ReadBytes(folder.File("resaved.syx")));
}

INSTANTIATE_TEST_SUITE_P(Outputs, ExportImport,
                         testing::Values(ExportOutput::SeparateOut, ExportOutput::AttachedOut,
                                         ExportOutput::Stdout),
                         [](const testing::TestParamInfo<ExportOutput>& row) {
                             switch (row.param) {
                             case ExportOutput::SeparateOut:
                                 return "ToFile";
                             case ExportOutput::AttachedOut:
                                 return "ToFileNamedInTheOption";
                             case ExportOutput::Stdout:
                                 break;
                             }
                             return "ToStdout";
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
