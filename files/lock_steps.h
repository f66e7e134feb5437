// The file lock's decisions, written once for every system (files/file_lock.cpp): how the lock's loop goes
// on after each round, and whether a locked write goes on after the lock was sought. Each system's part
// (posix/file_lock.cpp, win32/file_lock.cpp) offers the primitives below: open, try the lock, check the
// name, close, and what a locked write writes. No system type appears in this header.
#pragma once

#include "file_error.h"

#include <chrono>
#include <cstdint>
#include <span>
#include <string>

namespace orvo {

// How one try to take the lock on an open file ended.
enum class LockAnswer {
    Taken,
    Held,    // another holder has it: tried again until the deadline
    Failed,  // the system cannot lock it: error says why (ENOLCK where the file system has no locks)
};

struct LockTry {
    LockAnswer answer = LockAnswer::Taken;
    int error = 0;  // for Failed
};

// Whether the path still names the file that was locked. A name that has gone is no error (the lock is
// then sought again and the open reports it); any other failed look is, with its own errno value.
struct NameCheck {
    int error = 0;
    bool named = false;
};

// What the loop does after a round: the lock tried and, where it was taken, the name checked.
enum class LockNext {
    Hold,    // the lock is held on the file the path names
    Wait,    // pause, then try the same file again
    Reopen,  // the holder waited for replaced the file: close it and lock the one the name stands for now
    Fail,    // give up with error
};

struct LockStep {
    LockNext next = LockNext::Hold;
    int error = 0;  // for Fail
};

// The loop's one rule; pastDeadline: the wait has run out.
[[nodiscard]] LockStep AfterLockRound(const LockTry& attempt, const NameCheck& check, bool pastDeadline);

// Whether a locked write goes on after the lock was sought with that errno value (0: it is held). Only a
// wait that ran out stops it: a file that cannot be locked is left to the writer, which examines it itself.
[[nodiscard]] bool WritesAfterLock(int lockError);

// The system's primitives on a file open to be locked, as a descriptor (on Windows, a C runtime descriptor
// over the system's handle, whose closing closes the handle).
struct LockOpen {
    int fd = -1;
    int error = 0;  // where it could not be opened: the errno value
};

// Opens the file at path so that only its writers can lock it, without waiting (not even on a fifo).
[[nodiscard]] LockOpen OpenToLock(const std::string& path);
// One try to take the lock on fd, without waiting.
[[nodiscard]] LockTry TryLock(int fd);
[[nodiscard]] NameCheck CheckStillNamed(int fd, const std::string& path);
// Closes fd, which lets its lock go.
void CloseLocked(int fd);

// What a system's writer finds at a locked write's target before the lock is taken.
struct LockedWriteFacts {
    bool lockable = false;  // a regular file that exists: else the writer is left to examine it
    std::string lockPath;   // the file the lock is taken on: the one the writer will write
};

// The steps of one locked write, for the path its system's part was made for.
class LockedWriteSteps {
public:
    LockedWriteSteps() = default;
    LockedWriteSteps(const LockedWriteSteps&) = delete;
    LockedWriteSteps& operator=(const LockedWriteSteps&) = delete;

    virtual LockedWriteFacts Examine() = 0;
    // WriteFileSafely onto the target examined, flushed, to a file only.
    virtual FileResult Write(std::span<const std::uint8_t> bytes) = 0;

protected:
    ~LockedWriteSteps() = default;
};

// Writes bytes through steps while holding the target's lock, by the rule of WritesAfterLock.
FileResult RunLockedWrite(LockedWriteSteps& steps, std::span<const std::uint8_t> bytes,
                          std::chrono::milliseconds wait);

}  // namespace orvo
