// The decisions of the safe writer and the bounded reader, written once for every system: what a target is,
// what a save does with it, which failures turn a replace into a write in place, when a create is tried
// again, and where a bounded read ends. Each system's part (posix/safe_file.cpp, win32/safe_file.cpp)
// gathers the facts into the plain structs below and offers the steps of SaveSteps; RunSave and the pure
// functions here decide. No system type appears in this header.
#pragma once

#include "file_error.h"
#include "kept_copy_name.h"
#include "safe_file.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace orvo {

using SaveBytes = std::span<const std::uint8_t>;

// What stands at a save's target, as the system's part found it.
enum class TargetKind {
    Missing,      // nothing: a new file is made under the name
    Folder,       // a folder, or a link to one
    RegularFile,  // a file of a file system, no link (the links that lead to it have been followed)
    Stream,   // what may take text: a fifo, a character device, a named pipe; whether it does is seen open
    Other,    // what takes nothing: a socket, a block device
    Unknown,  // it could not be looked at: lookError says why
};

// What the system's part knows of the target before anything is written.
struct TargetFacts {
    TargetKind kind = TargetKind::Missing;
    int lookError = 0;  // for Unknown: the errno value of the failed look
    // For a regular file:
    int writeRefusal = 0;     // 0 where the user may write it; else why not (EACCES: read-only, no write bit)
    std::uint64_t links = 1;  // its names: a rename would part them
    // Held open elsewhere in a way that forbids replacing it but perhaps not writing it (Windows: opened
    // without sharing its deletion).
    bool heldOpen = false;
    FileIdentity identity;  // which file it is, to tell whether the file opened later is still that one
};

// The facts of a target of that kind, or of one that could not be looked at.
[[nodiscard]] TargetFacts TargetOfKind(TargetKind kind);
[[nodiscard]] TargetFacts LookFailed(int errorNumber);

// What a save does with its target.
enum class SaveAction {
    Refuse,        // fails with the decision's refusal; nothing changes
    CreateNew,     // a complete new file gets the missing name
    Replace,       // a complete new file takes the target's place, or the target is written in place where
                   // the system refuses that (ReplaceRefused)
    WriteInPlace,  // the target itself rewritten, a copy of its old bytes kept until the new ones are whole
    WriteStream,   // a stream written where it stands, if it takes text (StreamFacts)
};

struct SaveDecision {
    SaveAction action = SaveAction::Refuse;
    FileResult refusal;  // for Refuse
    bool flush = true;   // whether the new file and its folder are flushed (a write in place always is)
};

// The one rule of the writer, from the facts about the target, where the save may write and how durably.
[[nodiscard]] SaveDecision DecideSave(const TargetFacts& facts, Destination destination,
                                      Durability durability);

// How a try to replace the target by a new file ended.
struct ReplaceTry {
    int error = 0;        // 0: the new file is complete in the target's place
    bool placed = false;  // the new file has taken the target's place, or the old one is gone: whatever
                          // failed after that, no write in place can follow
    bool keptAll = true;  // the new file could be given what the old one has (owner, group, attributes)
};

// Failures that mean the new file cannot take the target's place here, where writing the file in place may
// still be allowed: the user may not (EACCES, EPERM), the target is in use or a mount point of its own
// (EBUSY), or on another device (EXDEV). The systems give their answers as errno values.
[[nodiscard]] bool IsRefusal(int errorNumber);

// Whether the save goes on in place after a try to replace: the new file could not keep what the old one
// has, or it was refused before it took the target's place.
[[nodiscard]] bool ReplaceRefused(const ReplaceTry& attempt);

// A create that finds a file made by someone else meanwhile (EEXIST) is tried once more, which then
// replaces that file: the number of tries in all.
inline constexpr int kCreateTries = 2;
// Whether the save is made again after its attempt-th try (counted from 1) ended with errorNumber.
[[nodiscard]] bool CreateAgain(SaveAction action, int attempt, int errorNumber);

// What the file opened to be written in place is.
struct OpenedFacts {
    int error = 0;  // it could not be opened (or looked at): this errno value
    bool regular = false;
    FileIdentity identity;
};

[[nodiscard]] OpenedFacts OpenFailed(int errorNumber);

// Whether the file opened for a write in place is the file examined: else it was replaced between the look
// and the opening, and the save fails with EAGAIN before a byte changes.
[[nodiscard]] bool StillExamined(const TargetFacts& examined, const OpenedFacts& opened);

// What the stream opened to be written is.
struct StreamFacts {
    int error = 0;               // it could not be opened (or looked at): this errno value
    bool takesText = false;      // a pipe or fifo, a terminal or console, the null device
    bool sameAsExamined = true;  // it is the file examined (where one was: not a stream named by a path
                                 // that only opening can examine)
};

[[nodiscard]] StreamFacts StreamFailed(int errorNumber);

// Whether text goes to the stream opened; else the save is refused with NotAFile.
[[nodiscard]] bool WritesStream(const StreamFacts& stream);

// The copy of the target that a write in place keeps, as it was made.
struct CopyMade {
    int error = 0;                      // 0: the copy is whole on disk (or the file is empty and needs none)
    std::vector<CopyRefusal> refusals;  // every place that refused it, in order
};

// The steps a system offers the driver. Each works on the target its part was made for, as the last
// Examine found it.
class SaveSteps {
public:
    SaveSteps() = default;
    SaveSteps(const SaveSteps&) = delete;
    SaveSteps& operator=(const SaveSteps&) = delete;

    // Looks at the target without writing or holding it.
    virtual TargetFacts Examine() = 0;

    // A complete new file, flushed where asked, under the missing name; a file that appeared meanwhile is
    // not overwritten (EEXIST).
    virtual int CreateNew(SaveBytes bytes, bool flush) = 0;
    // A complete new file beside the target, given what the old one has, then put in its place.
    virtual ReplaceTry Replace(SaveBytes bytes, bool flush) = 0;
    // After a whole replace: what the system's replace did not give the new file.
    virtual void AfterReplace() = 0;
    // Removes the copies that earlier saves left of the examined file, which no running save holds.
    virtual void RemoveLeftCopies() = 0;

    // Opens the examined file to write it in place, without following a link.
    virtual OpenedFacts OpenInPlace() = 0;
    // Keeps a copy of the open file's old bytes, whole on disk.
    virtual CopyMade KeepCopy() = 0;
    // Writes the new bytes over the open file from its start, cuts it to them and flushes it.
    virtual int Overwrite(SaveBytes bytes) = 0;
    // Writes the old bytes back from the copy, cuts the file to them and flushes it.
    virtual int PutBack() = 0;
    virtual void RemoveCopy() = 0;
    [[nodiscard]] virtual std::string CopyPath() const = 0;
    // Closes the file open in place; 0 also when none is.
    virtual int CloseInPlace() = 0;

    // Opens the stream examined to write it, without waiting (a fifo without a reader fails with ENXIO).
    virtual StreamFacts OpenStream() = 0;
    // Writes every byte into the open stream, and flushes it where it can be.
    virtual int WriteStream(SaveBytes bytes) = 0;
    // Closes the stream; 0 also when none is open.
    virtual int CloseStream() = 0;

protected:
    ~SaveSteps() = default;
};

// Saves bytes through steps by the rule of DecideSave, trying a create again by CreateAgain.
FileResult RunSave(SaveSteps& steps, SaveBytes bytes, Destination destination, Durability durability);

// What a file opened for a bounded read is.
enum class ReadKind {
    Folder,
    Regular,  // its size is known
    Stream,   // a pipe, fifo or device: read until it ends
};

// How a bounded read of an open file goes on: ended before a byte is read, or up to limit bytes into a
// buffer that starts at expected bytes.
struct ReadPlan {
    bool read = false;
    ReadResult ended;  // when read is false
    std::size_t limit = 0;
    std::size_t expected = 0;
};

// The bytes a read takes at a time where the size is not known.
inline constexpr std::size_t kReadChunk = 65536;

[[nodiscard]] ReadPlan PlanRead(ReadKind kind, std::uint64_t size, std::size_t maxBytes,
                                const ReadPolicy& policy);
// The read's result once its bytes are in: TooLarge where one more than maxBytes came.
[[nodiscard]] ReadResult EndRead(std::vector<std::uint8_t> bytes, std::size_t maxBytes);
[[nodiscard]] ReadResult ReadEnded(ReadStatus status, int errorNumber = 0);

// ProbeRegularFile's answer for a file of that kind: EISDIR for a folder, NotAFile for a stream.
[[nodiscard]] FileResult ProbeResult(ReadKind kind);

}  // namespace orvo
