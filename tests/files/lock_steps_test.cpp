// The file lock's decisions, row by row: the same rows on every system, since the loop and the locked
// write's rule are written once (files/file_lock.cpp). The locked write's driver runs on scripted steps.
#include "lock_steps.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace orvo {

namespace {

constexpr LockTry kTaken{LockAnswer::Taken, 0};
constexpr LockTry kHeld{LockAnswer::Held, 0};
constexpr NameCheck kNamed{0, true};
constexpr NameCheck kRenamed{0, false};
constexpr NameCheck kLookFailed{EIO, false};
constexpr NameCheck kNotChecked{};
constexpr LockTry kNoLocks{LockAnswer::Failed, ENOLCK};
constexpr LockTry kBadFile{LockAnswer::Failed, EBADF};

struct RoundRow {
    const char* name;
    LockTry attempt;
    NameCheck check;
    bool pastDeadline;
    LockNext next;
    int error;  // for Fail
};

class AfterLockRoundTest : public testing::TestWithParam<RoundRow> {};

TEST_P(AfterLockRoundTest, GoesOnByTheOneRule)
{
    const RoundRow& row = GetParam();
    const LockStep step = AfterLockRound(row.attempt, row.check, row.pastDeadline);
    EXPECT_EQ(step.next, row.next);
    if (row.next == LockNext::Fail) {
        EXPECT_EQ(step.error, row.error);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rounds, AfterLockRoundTest, testing::Values(
    RoundRow{"TakenOnTheNamedFileIsHeld",          kTaken,   kNamed,      false, LockNext::Hold,   0},
    // The name was checked in time; a late clock does not undo a lock already held.
    RoundRow{"TakenOnTheNamedFileLateIsHeld",      kTaken,   kNamed,      true,  LockNext::Hold,   0},
    RoundRow{"TakenOnAReplacedFileReopens",        kTaken,   kRenamed,    false, LockNext::Reopen, 0},
    RoundRow{"TakenOnAReplacedFileLateTimesOut",   kTaken,   kRenamed,    true,  LockNext::Fail,   ETIMEDOUT},
    RoundRow{"AFailedNameCheckFails",              kTaken,   kLookFailed, false, LockNext::Fail,   EIO},
    RoundRow{"HeldByAnotherWaits",                 kHeld,    kNotChecked, false, LockNext::Wait,   0},
    RoundRow{"HeldByAnotherLateTimesOut",          kHeld,    kNotChecked, true,  LockNext::Fail,   ETIMEDOUT},
    // A file system without locks is reported at once, not waited on.
    RoundRow{"NoLocksFailsAtOnce",                 kNoLocks, kNotChecked, false, LockNext::Fail,   ENOLCK},
    RoundRow{"AnotherFailureFailsWithItsOwnError", kBadFile, kNotChecked, true,  LockNext::Fail,   EBADF}
), [](const testing::TestParamInfo<RoundRow>& round) { return std::string(round.param.name); });
// clang-format on

struct WriteRow {
    int lockError;
    bool writes;
};

TEST(WritesAfterLock, StopsOnlyWhenTheWaitRanOut)
{
    // clang-format off
    const WriteRow rows[] = {
        {0,         true},
        {ENOLCK,    true},   // no locks here: the writer goes on alone
        {EACCES,    true},   // the user may not write it: the writer reports its own refusal
        {ENOENT,    true},   // gone meanwhile: the writer makes it
        {EISDIR,    true},
        {ETIMEDOUT, false},  // another save holds it
    };
    // clang-format on
    for (const WriteRow& row : rows)
        EXPECT_EQ(WritesAfterLock(row.lockError), row.writes) << row.lockError;
}

// Steps that say what Examine is told to and count the writes.
class ScriptedLockedWrite final : public LockedWriteSteps {
public:
    explicit ScriptedLockedWrite(LockedWriteFacts facts) : facts_(std::move(facts)) {}

    LockedWriteFacts Examine() override { return facts_; }
    FileResult Write(std::span<const std::uint8_t> bytes) override
    {
        writes.push_back(bytes.size());
        return {};
    }

    std::vector<std::size_t> writes;

private:
    LockedWriteFacts facts_;
};

constexpr std::uint8_t kWritten[] = {1, 2, 3};
constexpr std::chrono::milliseconds kNoLockWait{0};

TEST(RunLockedWrite, LeavesAFileThatCannotBeLockedToTheWriter)
{
    ScriptedLockedWrite steps({false, ""});
    EXPECT_TRUE(RunLockedWrite(steps, kWritten, kNoLockWait).ok());
    EXPECT_EQ(steps.writes, std::vector<std::size_t>{sizeof kWritten});
}

// The file went between the look and the lock: the writer, not the lock, says what became of it.
TEST(RunLockedWrite, WritesOnWhenTheLockCannotBeTaken)
{
    ScriptedLockedWrite steps({true, "no-such-folder/no-such.syx"});
    EXPECT_TRUE(RunLockedWrite(steps, kWritten, kNoLockWait).ok());
    EXPECT_EQ(steps.writes, std::vector<std::size_t>{sizeof kWritten});
}

}  // namespace

}  // namespace orvo
