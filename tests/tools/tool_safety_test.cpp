// Tests of where the tool's commands write: never through a link that another user placed in a shared
// folder, a dump into a regular file only, a note when a save left a copy, and saves onto one file in
// turns.
#include "tool_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace orvo {

namespace {

namespace fs = std::filesystem;

constexpr uid_t kOtherUser = 65533;

struct WriteCase {
    const char* name;
    std::vector<std::string> args;  // "{dump}", "{json}", "{out}" stand for the files
};

void PrintTo(const WriteCase& c, std::ostream* os)
{
    *os << c.name;
}

// A dump and its JSON text in a folder of their own.
struct Sources {
    TempFolder folder;
    std::string dump = folder.File("dump.syx");
    std::string json = folder.File("dump.json");

    Sources()
    {
        DumpImage image;
        SetProgram(image, 1, {.chain = 3, .name = "FIRST"});
        WriteBytes(dump, DumpFileBytes(image));
        EXPECT_EQ(RunToolWith({"export", dump, "-o", json}).status, 0);
    }

    std::vector<std::string> Expand(std::vector<std::string> args, const std::string& out) const
    {
        for (std::string& arg : args)
            arg = arg == "{dump}" ? dump : arg == "{json}" ? json : arg == "{out}" ? out : arg;
        return args;
    }
};

// Every command that writes, onto {out}.
const WriteCase kWrites[] = {
    {"Resave", {"resave", "{dump}", "{out}"}},
    {"Import", {"import", "{json}", "{out}"}},
    {"Demo", {"demo", "{out}"}},
    {"Copy", {"copy", "{dump}", "1", "{out}", "2"}},
    {"ExportOut", {"export", "{dump}", "-o", "{out}"}},
    {"HexdumpOut", {"hexdump", "{dump}", "-o", "{out}"}},
};

// Every command that can write a dump to standard output.
const WriteCase kDumpsToStdout[] = {
    {"Resave", {"resave", "{dump}", "-"}},
    {"Import", {"import", "{json}", "-"}},
    {"Demo", {"demo", "-"}},
};

class BinaryToTerminal : public testing::TestWithParam<WriteCase> {};

// A dump on a terminal garbles the screen: it is refused, as compressors refuse, unless asked with --force;
// a pipe takes it either way.
TEST_P(BinaryToTerminal, IsRefusedUnlessForced)
{
    const Sources sources;
    const std::vector<std::string> args = sources.Expand(GetParam().args, "");
    const ToolRun refused = RunToolOnTerminal(args);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "orvo-tool: standard output: a dump is not written to a terminal; use --force to "
                           "write it anyway\n");
    std::vector<std::string> forcedArgs = args;
    forcedArgs.push_back("--force");
    const ToolRun forced = RunToolOnTerminal(forcedArgs);
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_EQ(forced.out.size(), 29198u);
    const ToolRun piped = RunToolWith(args);
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out, forced.out);
}

INSTANTIATE_TEST_SUITE_P(Commands, BinaryToTerminal, testing::ValuesIn(kDumpsToStdout),
                         [](const testing::TestParamInfo<WriteCase>& row) { return row.param.name; });

class PlantedLink : public testing::TestWithParam<WriteCase> {};

// Another user's link in a sticky, world-writable folder, run by root, points at a root-only file.
TEST_P(PlantedLink, IsRefusedInOneLineAndNothingChanges)
{
    if (geteuid() != 0) GTEST_SKIP() << "only root can make a link of another user";
    const Sources sources;
    TempFolder shared;
    TempFolder secret;
    ASSERT_EQ(chmod(shared.Path().c_str(), 01777), 0);
    const std::string target = secret.File("root-only.syx");
    WriteBytes(target, ReadBytes(sources.dump));
    const std::string link = shared.File("out.syx");
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    ASSERT_EQ(lchown(link.c_str(), kOtherUser, kOtherUser), 0);
    const ToolRun run = RunToolWith(sources.Expand(GetParam().args, link));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "orvo-tool: " + link +
                           ": cannot write: refused: a link that another user placed in a shared folder\n");
    EXPECT_EQ(ReadBytes(target), ReadBytes(sources.dump));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(secret.Names().size(), 1u);
    EXPECT_EQ(shared.Names().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Commands, PlantedLink, testing::ValuesIn(kWrites),
                         [](const auto& row) { return std::string(row.param.name); });

class DeviceLink : public testing::TestWithParam<WriteCase> {};

// A link of the user's own to a character device: no dump and no text is written into it.
TEST_P(DeviceLink, IsNoFileToWrite)
{
    const Sources sources;
    TempFolder folder;
    const std::string node = folder.File("zero");
    if (mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 5)) != 0) GTEST_SKIP() << "no device nodes here";
    const std::string link = folder.File("out.syx");
    ASSERT_EQ(symlink(node.c_str(), link.c_str()), 0);
    const ToolRun run = RunToolWith(sources.Expand(GetParam().args, link));
    EXPECT_EQ(run.status, 1);
    // copy reads DEST first and finds no dump in it; the others find nothing to write into
    EXPECT_NE(run.err.find(link + ": "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("not a regular file"), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_TRUE(fs::is_character_file(node));
}

INSTANTIATE_TEST_SUITE_P(Commands, DeviceLink, testing::ValuesIn(kWrites),
                         [](const auto& row) { return std::string(row.param.name); });

// Plants bytes in the state folder under the name of the copy of the file at path; returns its path.
std::string PlantCopy(const TempFolder& state, const std::string& path, const Bytes& bytes)
{
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0);
    fs::create_directories(state.File("orvo"));
    fs::permissions(state.File("orvo"), fs::perms::owner_all);
    const std::string copy =
        state.File("orvo/" + std::to_string(st.st_dev) + "-" + std::to_string(st.st_ino) + ".orvo-copy");
    WriteBytes(copy, bytes);
    return copy;
}

// A copy in the state folder that a save of this very file left is told beside the usual answer, with
// the time of the version it holds.
TEST(KeptCopyNote, LoadOfAFileWithACopyLeftSaysWhereItIs)
{
    const Sources sources;
    TempFolder state;
    setenv("XDG_STATE_HOME", state.Path().c_str(), 1);
    const std::string copy = PlantCopy(state, sources.dump, ReadBytes(sources.dump));
    const struct timespec times[2] = {{0, UTIME_OMIT}, {1'000'000'000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, copy.c_str(), times, 0), 0);
    setenv("TZ", "UTC", 1);
    const ToolRun run = RunToolWith({"info", sources.dump});
    unsetenv("TZ");
    unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.out.empty());
    EXPECT_EQ(run.err,
              "orvo-tool: " + sources.dump +
                  ": note: a save that did not finish left the file as it was on 2001-09-09 01:46:40 in " +
                  copy + "\n");
}

// A file under a copy's name that holds no whole dump (here 4 bytes) is never named as the dump's old
// contents: restoring from it would lose the dump.
TEST(KeptCopyNote, ShortFileIsNoCopy)
{
    const Sources sources;
    TempFolder state;
    setenv("XDG_STATE_HOME", state.Path().c_str(), 1);
    PlantCopy(state, sources.dump, {0xF0, 0x00, 0x20, 0xF7});
    const ToolRun run = RunToolWith({"info", sources.dump});
    unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
}

// Runs the built tool with args and returns its wait status.
pid_t StartTool(const std::vector<std::string>& args)
{
    const pid_t child = fork();
    if (child != 0) return child;
    std::vector<char*> argv;
    std::string program = ORVO_TOOL_PATH;
    argv.push_back(program.data());
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
}

// Two resaves of different dumps onto one file with a second hard link, so both write in place: the
// lock makes them take turns, and the file is always one of the two dumps whole.
TEST(SavesOntoOneFile, TakeTurnsAndNeverMix)
{
    constexpr int kPairs = 30;
    TempFolder folder;
    TempFolder state;
    setenv("XDG_STATE_HOME", state.Path().c_str(), 1);
    DumpImage images[2];
    SetProgram(images[0], 1, {.chain = 3, .name = "FIRST"});
    SetProgram(images[1], 100, {.chain = 7, .name = "SECOND"});
    std::vector<std::string> sources;
    std::vector<Bytes> saved;
    for (int i = 0; i < 2; ++i) {
        sources.push_back(folder.File("source" + std::to_string(i) + ".syx"));
        WriteBytes(sources.back(),
                   DumpFileBytes(images[i], std::string(static_cast<std::size_t>(i) * 3000, 'x')));
        const std::string reference = folder.File("reference" + std::to_string(i) + ".syx");
        ASSERT_EQ(RunToolWith({"resave", sources.back(), reference}).status, 0);
        saved.push_back(ReadBytes(reference));
    }
    const std::string target = folder.File("target.syx");
    WriteBytes(target, saved[0]);
    ASSERT_EQ(link(target.c_str(), folder.File("twin.syx").c_str()), 0);
    for (int pair = 0; pair < kPairs; ++pair) {
        const pid_t first = StartTool({"resave", sources[0], target});
        const pid_t second = StartTool({"resave", sources[1], target});
        for (const pid_t child : {first, second}) {
            int status = -1;
            waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "pair " << pair;
        }
        const Bytes now = ReadBytes(target);
        ASSERT_TRUE(now == saved[0] || now == saved[1]) << "mixed at pair " << pair;
    }
    unsetenv("XDG_STATE_HOME");
    EXPECT_TRUE(!fs::exists(state.File("orvo")) || fs::is_empty(state.File("orvo")));
}

}  // namespace

}  // namespace orvo
