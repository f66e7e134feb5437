// Whole-process runs of the built orvo-tool: exit statuses and what reaches stdout.
#include "tool_dump_io.h"
#include "tool_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <iostream>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace orvo {

namespace {

// Runs the built tool as a separate process, so the tests see real exit statuses, redirected
// descriptors, signals and several runs at once. RunBinary goes through the shell and waits for
// the end, which suits redirections and plain command lines; whatever path enters such a line has
// to pass through Quoted first. StartBinary forks without a shell and returns at once, so a limit
// can be set on the child or several children can overlap, and WaitForExit then collects each
// status. The parameterised tests put paths in a fresh temporary folder in place of the
// placeholders in their rows.
std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    // Nothing is special to the shell between single quotes except the quote itself, so that one
    // closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs the binary through the shell with stdout sent to out; returns its exit status.
int RunBinary(const std::string& arguments, const std::string& out, const std::string& err)
{
    // The arguments go in unquoted so that one string can hold several words; callers quote the
    // paths inside it. Standard input is /dev/null, so a command told to read "-" meets an empty
    // input at once and never waits for a terminal.
    const std::string command =
        Quoted(ORVO_TOOL_PATH) + " " + arguments + " >" + Quoted(out) + " 2>" + Quoted(err) + " </dev/null";
    // The result is a wait status, not an exit code. If the shell could not be started or was
    // ended by a signal, the function gives -1, which no expected status equals.
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct ProcessCase {
    const char* label;
    std::string arguments;  // "{dump}" stands for a valid dump
    std::string out;        // where stdout goes, "" for a file in the folder
    int status;
};

// GoogleTest finds this overload by the argument's type and shows the label for a failed row in
// place of the raw bytes of the struct.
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
    // Each pass replaces the first placeholder left, 6 being the length of "{dump}", so "diff
    // {dump} {dump}" takes two passes. The loop ends because the path put in does not itself
    // contain the placeholder.
    for (std::size_t at = arguments.find("{dump}"); at != std::string::npos; at = arguments.find("{dump}"))
        arguments.replace(at, 6, Quoted(dump));
    const std::string out = c.out.empty() ? folder.File("stdout") : c.out;
    EXPECT_EQ(RunBinary(arguments, out, folder.File("stderr")), c.status);
    const Bytes err = ReadBytes(folder.File("stderr"));
    // Standard error must be empty exactly when the expected status is 0: a failure has to say
    // something and a success has to stay quiet. A row with a nonzero status and no message would
    // not fit this test.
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
                             ProcessCase{"empty standard input", "import - {dump}",      "",          1},
                             ProcessCase{"info of standard input", "info -",             "",          1},
                             ProcessCase{"version",              "--version",            "",          0},
                             ProcessCase{"short help",           "-h",                   "",          0},
                             // Differences that cannot be written must not pass for "the same".
                             ProcessCase{"diff on a full disk",  "diff {dump} " ORVO_DEMO_DUMP, "/dev/full", 2},
                             ProcessCase{"export to - on a full disk", "export {dump} -o -", "/dev/full", 1}));
// clang-format on

TEST(ToolProcess, PrintsTheSameTextAsTheCommandFunctions)
{
    TempFolder folder;
    const std::string dump = folder.File("dump.syx");
    DumpImage image;
    // The name ends in a byte outside ASCII, so a difference in how the two routes put such a byte
    // out would show in the comparison.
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
    // The resaved demo dump is the reference: an export followed by an import has to give the same
    // bytes as a plain resave.
    ASSERT_EQ(RunBinary("resave " + Quoted(ORVO_DEMO_DUMP) + " " + Quoted(folder.File("resaved.syx")),
                        folder.File("stdout"), folder.File("stderr")),
              0);
    const std::string tool = Quoted(ORVO_TOOL_PATH);
    for (const std::string input : {"/dev/stdin", "-"}) {
        const std::string out = folder.File("imported.syx");
        // RunBinary is no use here because it ties standard input to /dev/null. The shell returns
        // the status of the last command, the import, so a failed export shows only through what
        // import then does or writes.
        const std::string pipeline = tool + " export " + Quoted(ORVO_DEMO_DUMP) + " | " + tool + " import " +
                                     input + " " + Quoted(out);
        EXPECT_EQ(std::system(pipeline.c_str()), 0) << input;
        EXPECT_EQ(ReadBytes(out), ReadBytes(folder.File("resaved.syx"))) << input;
    }
}

// Starts the binary with args, standard output and error going to files, and a limit on the size of the
// files it writes when fileSizeLimit is not 0; returns its process id.
pid_t StartBinary(const std::vector<std::string>& args, const std::string& out, const std::string& err,
                  rlim_t fileSizeLimit = 0)
{
    const pid_t pid = fork();
    // The parent leaves here with the child's id, or with -1 when fork failed; everything below
    // runs in the child alone.
    if (pid != 0) return pid;
    const rlimit limit{fileSizeLimit, fileSizeLimit};
    // The limit is set after the fork, so the test's own writes stay free of it, and it stays in
    // force across execv. The child leaves by _exit, which skips the exit handlers and stream
    // buffers it inherited from the test process; 127 is a status no test here expects.
    if (fileSizeLimit != 0 && setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
    const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (outFd < 0 || errFd < 0 || dup2(outFd, 1) < 0 || dup2(errFd, 2) < 0) _exit(127);
    // execv wants pointers to non-const char and a null at the end. The strings belong to args,
    // which lives until the process image is replaced.
    std::vector<char*> argv{const_cast<char*>(ORVO_TOOL_PATH)};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(ORVO_TOOL_PATH, argv.data());
    _exit(127);
}

// The exit status of a child, -1 when a signal ended it.
int WaitForExit(pid_t pid)
{
    int status = 0;
    // A failed wait also gives -1, so a caller cannot tell it from an end by a signal.
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct LimitCase {
    const char* label;
    std::vector<std::string> args;  // "{dump}" and "{out}" stand for files in the folder
    std::string message;            // a part of what reaches stderr
};

void PrintTo(const LimitCase& c, std::ostream* os)
{
    *os << c.label;
}

class FileSizeLimit : public testing::TestWithParam<LimitCase> {};

// A limit below the output's size: a message and exit status 1, not an end by SIGXFSZ; stdout too.
TEST_P(FileSizeLimit, GivesAMessageAndStatusOne)
{
    TempFolder folder;
    const std::string dump = folder.File("dump.syx");
    WriteBytes(dump, DumpFileBytes(DumpImage{}));
    std::vector<std::string> args = GetParam().args;
    // Only an element that equals the placeholder as a whole is replaced, unlike in ProcessCase,
    // where it is found inside a longer string. No quoting is needed, as no shell reads these
    // arguments.
    std::replace(args.begin(), args.end(), std::string("{dump}"), dump);
    std::replace(args.begin(), args.end(), std::string("{out}"), folder.File("out"));
    // 10000 bytes is less than each command here has to write but ample for the message on
    // standard error, which goes to a file under the same limit. Were the signal left to end the
    // tool, WaitForExit would give -1 and not 1.
    const pid_t pid = StartBinary(args, folder.File("stdout"), folder.File("stderr"), 10000);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(WaitForExit(pid), 1);
    const Bytes err = ReadBytes(folder.File("stderr"));
    EXPECT_NE(std::string(err.begin(), err.end()).find(GetParam().message), std::string::npos)
        << std::string(err.begin(), err.end());
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, FileSizeLimit,
    testing::Values(LimitCase{"Resave", {"resave", "{dump}", "{out}"}, "out: cannot write: File too large"},
                    LimitCase{
                        "HexdumpOut", {"hexdump", "{dump}", "-o", "{out}"}, "cannot write: File too large"},
                    LimitCase{"HexdumpToStdout", {"hexdump", "{dump}"}, "standard output: write error"}));

// Copies into one dump at once take turns: every one of them lands, in every round.
TEST(ToolProcess, CopiesIntoOneDumpAtOnceAllLand)
{
    constexpr int kRounds = 30;
    constexpr int kCopies = 4;  // at once, each onto a program of its own
    TempFolder folder;
    DumpImage source;
    for (int n = 1; n <= kCopies; ++n)
        SetProgram(source, n, {.name = "SRC" + std::to_string(n)});
    const std::string sourcePath = folder.File("src.syx");
    WriteBytes(sourcePath, DumpFileBytes(source));
    const std::string dest = folder.File("dest.syx");
    for (int round = 0; round < kRounds; ++round) {
        // A fresh destination in each round keeps a copy that landed in an earlier round from
        // hiding one lost in this round.
        WriteBytes(dest, DumpFileBytes(DumpImage{}));
        std::vector<pid_t> copies;
        for (int n = 1; n <= kCopies; ++n) {
            // Program n goes onto program 10 * n: 1 to 10, 2 to 20, 3 to 30 and 4 to 40. No two
            // copies share a target, so all four records must be there at the end whatever the
            // order.
            const std::vector<std::string> args = {"copy", sourcePath, std::to_string(n), dest,
                                                   std::to_string(10 * n)};
            // All the copies are started before the first wait, or they would not overlap. Each
            // has its own error file, since StartBinary truncates the file it opens.
            copies.push_back(StartBinary(args, "/dev/null", folder.File("stderr" + std::to_string(n))));
        }
        for (const pid_t pid : copies)
            ASSERT_EQ(WaitForExit(pid), 0) << "round " << round;
        const std::optional<LoadedDump> loaded = LoadDumpReporting(dest, std::cerr);
        ASSERT_TRUE(loaded.has_value());
        for (int n = 1; n <= kCopies; ++n) {
            const auto copied = ProgramRecordAt(loaded->image, 10 * n);
            const auto original = ProgramRecordAt(source, n);
            // If two copies both read the old file and then wrote it back whole, the later write
            // would drop the earlier record; that shows here as a mismatch.
            ASSERT_TRUE(std::equal(copied.begin(), copied.end(), original.begin()))
                << "round " << round << ": the copy onto program " << 10 * n << " was lost";
        }
    }
    // Six names are expected: src.syx, dest.syx and stderr1 to stderr4, the last four reused in
    // every round.
    EXPECT_EQ(folder.Names().size(), 2u + kCopies);  // no temporary file left behind
}

TEST(ToolProcess, WritesTheCommittedDemoDump)
{
    TempFolder folder;
    ASSERT_EQ(
        RunBinary("demo " + Quoted(folder.File("demo.syx")), folder.File("stdout"), folder.File("stderr")),
        0);
    // The comparison is byte for byte, so a change in what the demo command writes also needs a
    // new committed dump.
    EXPECT_EQ(ReadBytes(folder.File("demo.syx")), ReadBytes(ORVO_DEMO_DUMP));
}

}  // namespace

}  // namespace orvo
