// Tests of `orvo-tool check`, `find` and `dups` over a collection: the folder walk with its bad entries,
// the lines each command writes, and the exit statuses.
#include "program_layout.h"
#include "tool_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <sched.h>
#include <sstream>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace orvo {

namespace {

namespace fs = std::filesystem;

// The lines of text, sorted: the walk lists each folder in the order the system gives.
std::vector<std::string> SortedLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

struct DumpSpec {
    int seed = 1;                  // in the names "P<seed>-<n>" and the first parameter byte of every program
    std::string first = "Lead 1";  // the name of program 1
    std::string second = "Bass";   // the name of program 2
    int chainOfFour = 1;           // the chain of program 4
    int leading = 0;               // how many bytes "x" stand in front of the dump
};

// A dump with checksums that follow the rule, on chain 1 but for program 4.
Bytes MakeDump(const DumpSpec& spec)
{
    DumpImage image;
    for (int n = kFirstProgram; n <= kLastProgram; ++n) {
        SetProgram(image, n, ProgramSpec{.name = "P" + std::to_string(spec.seed) + "-" + std::to_string(n)});
        ProgramRecordAt(image, n)[kParameterOffset] = static_cast<Byte>(spec.seed);
        ProgramRecordAt(image, n)[kParameterOffset + 1] = static_cast<Byte>(n);  // no two programs alike
    }
    SetProgram(image, 1, ProgramSpec{.name = spec.first});
    SetProgram(image, 2, ProgramSpec{.name = spec.second});
    ProgramRecordAt(image, 4)[kChainByte] = static_cast<Byte>(spec.chainOfFour);
    RenewChecksums(image);
    return DumpFileBytes(image, std::string(static_cast<std::size_t>(spec.leading), 'x'));
}

// A collection with every kind of bad entry the walk meets, beside two good dumps and a broken one.
class Collection : public testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(folder_.File("sets/deeper"));
        WriteBytes(folder_.File("a.syx"), MakeDump({.second = "Bass"}));
        WriteBytes(folder_.File("sets/deeper/B.SYX"), MakeDump({.first = "lead 1   ", .second = "Bass"}));
        WriteBytes(folder_.File("sets/short.syx"), Bytes(100, 0xF0));
        WriteBytes(folder_.File("sets/notes.txt"), Bytes(10, 'x'));  // no dump name: not read
        ASSERT_EQ(mkfifo(folder_.File("sets/pipe.syx").c_str(), 0600), 0);
        fs::create_symlink("/dev/null", folder_.File("device.syx"));
        fs::create_symlink("..", folder_.File("sets/deeper/loop"));  // a loop through a folder link
        fs::create_symlink("gone.syx", folder_.File("dangling.syx"));
    }

    std::string Path(const std::string& name) const { return folder_.File(name); }

    // The error lines every command writes for this collection, before its own.
    std::vector<std::string> SkippedLines() const
    {
        return {"orvo-tool: " + Path("dangling.syx") + ": cannot read: No such file or directory",
                "orvo-tool: " + Path("device.syx") + ": not a regular file; skipped",
                "orvo-tool: " + Path("sets/deeper/loop") + ": link to a folder; not followed",
                "orvo-tool: " + Path("sets/pipe.syx") + ": not a regular file; skipped"};
    }

    TempFolder folder_;
};

TEST_F(Collection, CheckReportsEachBadEntryAndChecksTheRest)
{
    const ToolRun run = RunToolWith({"check", folder_.Path()});
    EXPECT_EQ(run.status, 2);  // two files could not be read
    EXPECT_EQ(
        SortedLines(run.out),
        (std::vector<std::string>{Path("sets/short.syx") +
                                  ": error: 100 bytes from the start byte F0 on, a bulk dump has 29198"}));
    std::vector<std::string> expected = SkippedLines();
    expected.push_back("orvo-tool: check: 3 files checked: 1 error and 0 notes in 1 file; 3 not read");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(SortedLines(run.err), expected);
}

TEST_F(Collection, FindListsTheMatchesAndReportsWhatItCouldNotRead)
{
    const ToolRun run = RunToolWith({"find", "LEAD*", folder_.Path()});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(SortedLines(run.out),
              (std::vector<std::string>{Path("a.syx") + ": program 1: \"Lead 1\", chain 1",
                                        Path("sets/deeper/B.SYX") + ": program 1: \"lead 1\", chain 1"}));
    std::vector<std::string> expected = SkippedLines();
    expected.push_back("orvo-tool: " + Path("sets/short.syx") +
                       ": Formato del file selezionato non compatibile");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(SortedLines(run.err), expected);
}

TEST_F(Collection, DupsGroupsAcrossFoldersAndReportsWhatItCouldNotRead)
{
    // Program n of one dump is program n of the other, but program 1 is named otherwise.
    const auto pairs = [&](int from) {
        std::string text;
        for (int n = from; n <= kLastProgram; ++n)
            text += (n > from ? "\n" : "") + Path("a.syx") + ": program " + std::to_string(n) + "\n" +
                    Path("sets/deeper/B.SYX") + ": program " + std::to_string(n) + "\n";
        return text;
    };
    const ToolRun namesAside = RunToolWith({"dups", Path("a.syx"), Path("sets")});
    EXPECT_EQ(namesAside.status, 2);
    EXPECT_EQ(namesAside.out, pairs(1));
    const ToolRun namesCount = RunToolWith({"dups", Path("a.syx"), "--names", Path("sets")});
    EXPECT_EQ(namesCount.status, 2);
    EXPECT_EQ(namesCount.out, pairs(2));
}

struct CollectionStatusCase {
    const char* name;
    std::vector<std::string> args;  // "@" stands for the folder
    int status;
    std::string out;  // "@" stands for the folder
};

// clang-format off
const CollectionStatusCase kStatusCases[] = {
    {"CheckClean",        {"check", "@/a.syx"},                 0, ""},
    {"CheckNamedTwice",   {"check", "@/a.syx", "@/a.syx"},      0, ""},
    {"CheckNoteAlone",    {"check", "@/lead.syx"},              0, "@/lead.syx: note: leading bytes before the dump: 2\n"},
    // A chain the editor shows but cannot edit may come from the unit itself: a note, not an error.
    {"CheckChainNote",    {"check", "@/bad.syx"},               0, "@/bad.syx: program 4: note: chain 0 is none of 1 to 20\n"},
    {"CheckError",        {"check", "@/broken.syx"},            1, "@/broken.syx: error: end byte 00, not F7\n"},
    {"CheckTooLarge",     {"check", "@/huge.syx"},              1, "@/huge.syx: error: larger than 33295 bytes, the largest bulk dump file\n"},
    // A missing file does not stop the others.
    {"CheckMissing",      {"check", "@/none.syx", "@/broken.syx"}, 2, "@/broken.syx: error: end byte 00, not F7\n"},
    {"FindMatch",         {"find", "bass", "@/a.syx"},          0, "@/a.syx: program 2: \"Bass\", chain 1\n"},
    {"FindAnyOne",        {"find", "P1-?", "@/a.syx"},          0, "@/a.syx: program 3: \"P1-3\", chain 1\n"
                                                                   "@/a.syx: program 5: \"P1-5\", chain 1\n"
                                                                   "@/a.syx: program 6: \"P1-6\", chain 1\n"
                                                                   "@/a.syx: program 7: \"P1-7\", chain 1\n"
                                                                   "@/a.syx: program 8: \"P1-8\", chain 1\n"
                                                                   "@/a.syx: program 9: \"P1-9\", chain 1\n"
                                                                   "@/a.syx: program 4: \"P1-4\", chain 1\n"},
    {"FindShowsAnyChain", {"find", "p2-4", "@/bad.syx"},        0, "@/bad.syx: program 4: \"P2-4\", chain 0\n"},
    {"FindNone",          {"find", "nothing", "@/a.syx"},       1, ""},
    {"FindTooLarge",      {"find", "*", "@/huge.syx"},          2, ""},
    {"DupsNone",          {"dups", "@/a.syx", "@/bad.syx"},     1, ""},
    {"DupsCopyWithNames", {"dups", "--names", "@/a.syx", "@/copy.syx"}, 0, "@/a.syx: program 7\n@/copy.syx: program 7\n"},
    {"DupsOptionAlone",   {"dups", "--names"},                  2, ""},
};
// clang-format on

std::string InFolder(const std::string& text, const std::string& folder)
{
    std::string result;
    for (const char c : text)
        result += c == '@' ? folder : std::string(1, c);
    return result;
}

class CollectionStatus : public testing::TestWithParam<CollectionStatusCase> {};

TEST_P(CollectionStatus, AnswersWithItsStatus)
{
    TempFolder folder;
    WriteBytes(folder.File("a.syx"), MakeDump({}));
    WriteBytes(folder.File("bad.syx"), MakeDump({.seed = 2, .chainOfFour = 0}));
    WriteBytes(folder.File("lead.syx"), MakeDump({.leading = 2}));
    Bytes broken = MakeDump({});
    broken.back() = 0x00;
    WriteBytes(folder.File("broken.syx"), broken);
    // The same programs as a.syx, but program 7 alone keeps its name.
    const LoadResult decoded = DecodeDump(MakeDump({}));
    ASSERT_TRUE(decoded.dump);
    DumpImage copy = decoded.dump->image;
    for (int n = kFirstProgram; n <= kLastProgram; ++n)
        if (n != 7) ProgramRecordAt(copy, n)[kNameOffset] = '#';
    RenewChecksums(copy);
    WriteBytes(folder.File("copy.syx"), DumpFileBytes(copy));
    WriteBytes(folder.File("huge.syx"), {});
    ASSERT_EQ(truncate(folder.File("huge.syx").c_str(), 40000), 0);
    std::vector<std::string> args;
    for (const std::string& arg : GetParam().args)
        args.push_back(InFolder(arg, folder.Path()));
    const ToolRun run = RunToolWith(args);
    EXPECT_EQ(run.status, GetParam().status) << run.err;
    EXPECT_EQ(SortedLines(run.out), SortedLines(InFolder(GetParam().out, folder.Path())));
}

INSTANTIATE_TEST_SUITE_P(Cases, CollectionStatus, testing::ValuesIn(kStatusCases),
                         [](const testing::TestParamInfo<CollectionStatusCase>& row) {
                             return row.param.name;
                         });

constexpr int kCannotDrop = 3;

// The exit code of walk run in a child process as user nobody, or kCannotDrop.
int WalkAsNobody(const std::function<int()>& walk)
{
    constexpr uid_t kNobody = 65534;
    const pid_t child = fork();
    if (child == 0) {
        const gid_t groups[] = {kNobody};
        if (setgroups(1, groups) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(kCannotDrop);
        _exit(walk());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The walk as a user whom permissions bind: a file and a folder that user may not read are each reported
// in one line, and the rest is still read. As root, the walk runs in a child that drops to user nobody.
TEST(CollectionPermissions, ReportsWhatItMayNotReadAndReadsTheRest)
{
    TempFolder folder;
    ASSERT_EQ(chmod(folder.Path().c_str(), 0755), 0);
    WriteBytes(folder.File("open.syx"), MakeDump({}));
    WriteBytes(folder.File("secret.syx"), MakeDump({}));
    fs::create_directories(folder.File("locked"));
    WriteBytes(folder.File("locked/inside.syx"), MakeDump({}));
    ASSERT_EQ(chmod(folder.File("secret.syx").c_str(), 0), 0);
    ASSERT_EQ(chmod(folder.File("locked").c_str(), 0), 0);
    const std::vector<std::string> expected = {
        "orvo-tool: " + folder.File("locked") + ": cannot read: Permission denied",
        "orvo-tool: " + folder.File("secret.syx") + ": cannot read: Permission denied"};
    // 0 when the walk reported as expected, 1 when not, 3 when the child could not become nobody.
    const auto walk = [&] {
        const ToolRun run = RunToolWith({"find", "lead*", folder.Path()});
        const bool ok = run.status == 2 && SortedLines(run.err) == expected &&
                        run.out == folder.File("open.syx") + ": program 1: \"Lead 1\", chain 1\n";
        if (!ok)
            std::fprintf(stderr, "status %d\nout:\n%s\nerr:\n%s", run.status, run.out.c_str(),
                         run.err.c_str());
        return ok ? 0 : 1;
    };
    const int result = geteuid() == 0 ? WalkAsNobody(walk) : walk();
    chmod(folder.File("locked").c_str(), 0755);  // so that the folder can be removed by its owner
    if (result == kCannotDrop) GTEST_SKIP() << "cannot switch to user nobody here";
    EXPECT_EQ(result, 0);
}

// Makes levels nested folders "dd" under folder, relative to each open one, as a path would soon be too
// long; returns the descriptor of the deepest (the caller closes it).
int MakeNestedFolders(const std::string& folder, int levels)
{
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    for (int level = 0; level < levels && fd >= 0; ++level) {
        const int child = mkdirat(fd, "dd", 0755) == 0 ? openat(fd, "dd", O_RDONLY | O_DIRECTORY) : -1;
        close(fd);
        fd = child;
    }
    return fd;
}

// A dump nested deeper than the system's path limit, below far more levels than the walk keeps open, is
// found and read; the walk goes back up through every level to the dump beside the top.
TEST(CollectionDepth, ReadsADumpDeeperThanThePathLimit)
{
    constexpr int kLevels = 3000;  // 9000 bytes of path, twice the limit, and 3000 levels above 64
    TempFolder folder;
    const int deepest = MakeNestedFolders(folder.Path(), kLevels);
    ASSERT_GE(deepest, 0);
    const Bytes dump = MakeDump({});
    const int file = openat(deepest, "deep.syx", O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(file, 0);
    ASSERT_EQ(write(file, dump.data(), dump.size()), static_cast<ssize_t>(dump.size()));
    close(file);
    close(deepest);
    WriteBytes(folder.File("top.syx"), MakeDump({.first = "Top"}));
    std::string deepPath = folder.Path();
    for (int level = 0; level < kLevels; ++level)
        deepPath += "/dd";
    deepPath += "/deep.syx";
    const ToolRun run = RunToolWith({"find", "*", folder.Path()});
    EXPECT_EQ(run.status, 0) << run.err.substr(0, 300);
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find(deepPath + ": program 1: \"Lead 1\", chain 1\n"), std::string::npos);
    EXPECT_NE(run.out.find(folder.File("top.syx") + ": program 1: \"Top\", chain 1\n"), std::string::npos);
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 200);
    fs::remove_all(folder.File("dd"));
}

// A folder bind-mounted inside itself is reported once, where the walk meets it again, and the dumps are
// read once. The mount lives in a mount namespace of a child process's own, so nothing outlives the test.
TEST(CollectionLoop, FolderMountedInsideItselfIsReportedOnce)
{
    constexpr int kNoMount = 5;
    TempFolder folder;
    fs::create_directories(folder.File("set/inner/loop"));
    WriteBytes(folder.File("set/a.syx"), MakeDump({}));
    WriteBytes(folder.File("set/inner/b.syx"), MakeDump({}));
    const std::string loop = folder.File("set/inner/loop");
    const std::vector<std::string> expected = {"orvo-tool: " + loop + ": folder inside itself; walked once"};
    const pid_t child = fork();
    if (child == 0) {
        const bool mounted = (unshare(CLONE_NEWNS) == 0 || unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0) &&
                             mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                             mount(folder.File("set").c_str(), loop.c_str(), nullptr, MS_BIND, nullptr) == 0;
        if (!mounted) _exit(kNoMount);
        const ToolRun run = RunToolWith({"find", "lead*", folder.File("set")});
        const bool ok = run.status == 0 && SortedLines(run.err) == expected &&
                        std::count(run.out.begin(), run.out.end(), '\n') == 2;
        if (!ok)
            std::fprintf(stderr, "status %d\nout:\n%s\nerr:\n%s", run.status, run.out.c_str(),
                         run.err.c_str());
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kNoMount) GTEST_SKIP() << "no mount namespace or bind mount can be made here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace

}  // namespace orvo
