// Whole-process runs of the built orvo-tool: exit statuses and what reaches stdout.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

#include "tool_test_support.h"

namespace orvo {

namespace {

std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs the binary through the shell with stdout sent to out; returns its exit status.
int RunBinary(const std::string& arguments, const std::string& out, const std::string& err)
{
    const std::string command =
        Quoted(ORVO_TOOL_PATH) + " " + arguments + " >" + Quoted(out) + " 2>" + Quoted(err) + " </dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct ProcessCase {
    const char* label;
    std::string arguments;  // "{dump}" stands for a valid dump
    std::string out;        // where stdout goes, "" for a file in the folder
    int status;
};

void PrintTo(const ProcessCase& c, std::ostream* os)
{
    *os << c.label;
}

class ToolProcess : public testing::TestWithParam<ProcessCase> {};

TEST_P(ToolProcess, ExitsWithItsStatus)
{
    const ProcessCase& c = GetParam();
    TempFolder folder;
    const std::string dump = folder.File("dump.syx");
    WriteBytes(dump, DumpFileBytes(DumpImage{}));
    std::string arguments = c.arguments;
    for (std::size_t at = arguments.find("{dump}"); at != std::string::npos; at = arguments.find("{dump}"))
        arguments.replace(at, 6, Quoted(dump));
    const std::string out = c.out.empty() ? folder.File("stdout") : c.out;
    EXPECT_EQ(RunBinary(arguments, out, folder.File("stderr")), c.status);
    const Bytes err = ReadBytes(folder.File("stderr"));
    EXPECT_EQ(err.empty(), c.status == 0) << std::string(err.begin(), err.end());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Runs, ToolProcess,
                         testing::Values(
                             ProcessCase{"info",                 "info {dump}",          "",          0},
                             ProcessCase{"help",                 "--help",               "",          0},
                             ProcessCase{"missing file",         "info /nonexistent.syx", "",         1},
                             ProcessCase{"stdout on a full disk", "hexdump {dump}",      "/dev/full", 1},
                             ProcessCase{"help on a full disk",  "--help",               "/dev/full", 1},
                             ProcessCase{"no command",           "",                     "",          2},
                             ProcessCase{"program 0",            "print {dump} 0",       "",          2},
                             ProcessCase{"same dumps",           "diff {dump} {dump}",   "",          0},
                             ProcessCase{"diff of a missing file", "diff {dump} /nonexistent.syx", "", 2},
                             ProcessCase{"empty standard input", "import - {dump}",      "",          1}));
// clang-format on

TEST(ToolProcess, PrintsTheSameTextAsTheCommandFunctions)
{
    TempFolder folder;
    const std::string dump = folder.File("dump.syx");
    DumpImage image;
    SetProgram(image, 3, {.chain = 7, .name = "Caf\xE9"});
    WriteBytes(dump, DumpFileBytes(image, "L"));
    for (const std::string command : {"info", "hexdump"}) {
        ASSERT_EQ(RunBinary(command + " " + Quoted(dump), folder.File("stdout"), folder.File("stderr")), 0);
        const Bytes out = ReadBytes(folder.File("stdout"));
        EXPECT_EQ(std::string(out.begin(), out.end()), RunToolWith({command, dump}).out) << command;
    }
}

// Standard input is a pipe here, named as /dev/stdin or as "-".
TEST(ToolProcess, ImportsTheExportThroughAPipe)
{
    TempFolder folder;
    ASSERT_EQ(RunBinary("resave " + Quoted(ORVO_DEMO_DUMP) + " " + Quoted(folder.File("resaved.syx")),
                        folder.File("stdout"), folder.File("stderr")),
              0);
    const std::string tool = Quoted(ORVO_TOOL_PATH);
    for (const std::string input : {"/dev/stdin", "-"}) {
        const std::string out = folder.File("imported.syx");
        const std::string pipeline = tool + " export " + Quoted(ORVO_DEMO_DUMP) + " | " + tool + " import " +
                                     input + " " + Quoted(out);
        EXPECT_EQ(std::system(pipeline.c_str()), 0) << input;
        EXPECT_EQ(ReadBytes(out), ReadBytes(folder.File("resaved.syx"))) << input;
    }
}

TEST(ToolProcess, WritesTheCommittedDemoDump)
{
    TempFolder folder;
    ASSERT_EQ(
        RunBinary("demo " + Quoted(folder.File("demo.syx")), folder.File("stdout"), folder.File("stderr")),
        0);
    EXPECT_EQ(ReadBytes(folder.File("demo.syx")), ReadBytes(ORVO_DEMO_DUMP));
}

}  // namespace

}  // namespace orvo
