// Tests of the tool on a file system without locks (some network folders): copy, which needs the lock
// to keep two copies into one dump from losing one, refuses; resave goes on unlocked, as every save does.
#include "locking_command.h"
#include "tool_report.h"
#include "tool_test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <vector>

namespace orvo {

namespace {

bool gNoLocks = false;  // every locking call fails with ENOLCK while set
long gLockCalls = 0;    // the locking calls made while gNoLocks was set

}  // namespace

}  // namespace orvo

// The locking commands fail as on a file system without locks while the test says so; every other call
// goes on to the system.
extern "C" int fcntl(int fd, int command, ...)
{
    static const auto real = reinterpret_cast<int (*)(int, int, ...)>(dlsym(RTLD_NEXT, "fcntl"));
    va_list rest;
    va_start(rest, command);
    void* argument = va_arg(rest, void*);
    va_end(rest);
    const bool locking = orvo::IsLockingCommand(command);
    if (locking && orvo::gNoLocks) {
        ++orvo::gLockCalls;
        errno = ENOLCK;
        return -1;
    }
    return real(fd, command, argument);
}

namespace orvo {

namespace {

struct NoLockCase {
    const char* name;
    std::vector<std::string> args;  // "{src}" and "{dest}" stand for the files
    int status;
    bool written;  // DEST holds the command's result; else it is left as it was
    bool locks;    // the command tried to lock DEST
};

void PrintTo(const NoLockCase& c, std::ostream* os)
{
    *os << c.name;
}

class NoLockTest : public testing::TestWithParam<NoLockCase> {};

TEST_P(NoLockTest, CopyRefusesAndOtherSavesGoOnUnlocked)
{
    const NoLockCase& c = GetParam();
    TempFolder folder;
    const std::string src = folder.File("src.syx");
    const std::string dest = folder.File("dest.syx");
    DumpImage source;
    SetProgram(source, 1, {.chain = 3, .name = "FIRST"});
    DumpImage target;
    SetProgram(target, 1, {.chain = 5, .name = "OTHER"});
    WriteBytes(src, DumpFileBytes(source));
    WriteBytes(dest, DumpFileBytes(target));
    const Bytes before = ReadBytes(dest);
    std::vector<std::string> args = c.args;
    for (std::string& arg : args)
        arg = arg == "{src}" ? src : arg == "{dest}" ? dest : arg;
    gLockCalls = 0;
    gNoLocks = true;
    const ToolRun run = RunToolWith(args);
    gNoLocks = false;
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(gLockCalls > 0, c.locks);
    if (c.written) {
        EXPECT_NE(ReadBytes(dest), before);
        EXPECT_EQ(run.err, "");
    } else {
        EXPECT_EQ(ReadBytes(dest), before);
        EXPECT_NE(run.err.find("cannot lock"), std::string::npos) << run.err;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Commands, NoLockTest,
    testing::Values(
        NoLockCase{"CopyIsRefused",          {"copy", "{src}", "1", "{dest}", "2"},                  kExitFileError, false, true},
        NoLockCase{"CopyIgnoringTheLock",    {"copy", "--ignore-lock", "{src}", "1", "{dest}", "2"}, 0,              true,  false},
        NoLockCase{"ResaveGoesOnUnlocked",   {"resave", "{src}", "{dest}"},                          0,              true,  true}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

}  // namespace

}  // namespace orvo
