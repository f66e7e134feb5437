// The file lock's loop and the locked write's rule, the same on every system; the system calls behind them
// are in posix/file_lock.cpp and win32/file_lock.cpp.
#include "file_lock.h"

#include "lock_steps.h"

#include <cerrno>
#include <thread>

namespace orvo {

namespace {

constexpr std::chrono::milliseconds kRetryPause{2};

using Clock = std::chrono::steady_clock;

// Tries the lock on fd, pausing between tries while another holder has it, until a round ends otherwise.
LockStep LockOpenFile(int fd, const std::string& path, Clock::time_point deadline)
{
    for (;;) {
        const LockTry attempt = TryLock(fd);
        const NameCheck check = attempt.answer == LockAnswer::Taken ? CheckStillNamed(fd, path) : NameCheck{};
        const LockStep step = AfterLockRound(attempt, check, Clock::now() >= deadline);
        if (step.next != LockNext::Wait) return step;
        std::this_thread::sleep_for(kRetryPause);
    }
}

}  // namespace

LockStep AfterLockRound(const LockTry& attempt, const NameCheck& check, bool pastDeadline)
{
    switch (attempt.answer) {
    case LockAnswer::Failed:
        return {LockNext::Fail, attempt.error};
    case LockAnswer::Held:
        return pastDeadline ? LockStep{LockNext::Fail, ETIMEDOUT} : LockStep{LockNext::Wait, 0};
    case LockAnswer::Taken:
        break;
    }
    if (check.error != 0) return {LockNext::Fail, check.error};
    if (check.named) return {LockNext::Hold, 0};
    return pastDeadline ? LockStep{LockNext::Fail, ETIMEDOUT} : LockStep{LockNext::Reopen, 0};
}

bool WritesAfterLock(int lockError)
{
    return lockError != ETIMEDOUT;
}

// The holder the lock waited for may have replaced the file by a new one under the same name, which it
// does not hold: the lock is then taken again on the file the name stands for now.
FileLock::FileLock(const std::string& path, std::chrono::milliseconds wait)
{
    const Clock::time_point deadline = Clock::now() + wait;
    for (;;) {
        const LockOpen opened = OpenToLock(path);
        if (opened.error != 0) {
            error_ = opened.error;
            return;
        }
        const LockStep step = LockOpenFile(opened.fd, path, deadline);
        if (step.next == LockNext::Hold) {
            fd_ = opened.fd;
            return;
        }
        CloseLocked(opened.fd);
        error_ = step.error;
        if (step.next == LockNext::Fail) return;
    }
}

FileLock::~FileLock()
{
    if (fd_ >= 0) CloseLocked(fd_);
}

FileResult RunLockedWrite(LockedWriteSteps& steps, std::span<const std::uint8_t> bytes,
                          std::chrono::milliseconds wait)
{
    const LockedWriteFacts facts = steps.Examine();
    if (!facts.lockable) return steps.Write(bytes);
    const FileLock lock(facts.lockPath, wait);
    if (!WritesAfterLock(lock.error())) return FileResultOf(lock.error());
    return steps.Write(bytes);
}

}  // namespace orvo
