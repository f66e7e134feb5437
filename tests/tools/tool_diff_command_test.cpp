// Tests of `orvo-tool diff` as a command: the exit status of diff and cmp.
#include "tool_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvo {

namespace {

struct StatusCase {
    // A name in braces for which the test writes no file, such as {missing}, gives a path that
    // does not exist.
    std::vector<std::string> args;  // "{a}", "{b}" and "{same}" stand for dump files
    int status;
};

class DiffCommand : public testing::TestWithParam<StatusCase> {};

TEST_P(DiffCommand, ExitsAsDiffAndCmpDo)
{
    TempFolder folder;
    DumpImage a;
    SetProgram(a, 12, {.chain = 2, .name = "Tight"});
    DumpImage b = a;
    // The one difference between the two dumps lies ahead of the program records, which is why the
    // runs with --programs expect 0.
    b.bytes[200] = 1;
    WriteBytes(folder.File("a.syx"), DumpFileBytes(a));
    WriteBytes(folder.File("same.syx"), DumpFileBytes(a));
    WriteBytes(folder.File("b.syx"), DumpFileBytes(b));
    std::vector<std::string> args{"diff"};
    // "{a}" loses its braces and becomes a.syx in the folder; an argument without a brace passes
    // unchanged. No argument may be empty, since front() reads its first character.
    for (const std::string& arg : GetParam().args)
        args.push_back(arg.front() == '{' ? folder.File(arg.substr(1, arg.size() - 2) + ".syx") : arg);
    const ToolRun run = RunToolWith(args);
    EXPECT_EQ(run.status, GetParam().status) << run.err;
    // Differences go to standard output, so it has text at status 1 and at no other; the error
    // stream likewise has text only at status 2.
    EXPECT_EQ(run.out.empty(), GetParam().status != 1) << run.out;
    EXPECT_EQ(run.err.empty(), GetParam().status != 2) << run.err;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Runs, DiffCommand, testing::Values(
    StatusCase{{"{a}", "{same}"},               0},
    StatusCase{{"{a}", "{b}"},                  1},
    StatusCase{{"--programs", "{a}", "{b}"},    0},
    StatusCase{{"{a}", "{b}", "--programs"},    0},
    StatusCase{{"{a}", "{missing}"},            2},
    StatusCase{{"{missing}", "{a}"},            2},
    StatusCase{{"{a}"},                         2},
    StatusCase{{"{a}", "{b}", "{same}"},        2},
    StatusCase{{"--programs", "--programs", "{a}"}, 2}));
// clang-format on

}  // namespace

}  // namespace orvo
