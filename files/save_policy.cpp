// The safe writer's and the bounded reader's decisions, the same on every system; the system calls behind
// them are in posix/ and win32/.
#include "save_policy.h"

#include <cerrno>
#include <utility>

namespace orvo {

namespace {

SaveDecision Refused(FileResult refusal)
{
    return {SaveAction::Refuse, std::move(refusal), false};
}

SaveDecision Doing(SaveAction action, bool flush)
{
    return {action, {}, flush};
}

// Writes the open file in place once a copy of it is on disk, so that a save cut short at any moment leaves
// the old bytes somewhere. On a failure the old bytes are put back from the copy; where that fails too, the
// copy stays and the result names it.
FileResult OverwriteKeepingCopy(SaveSteps& steps, SaveBytes bytes)
{
    CopyMade copy = steps.KeepCopy();
    if (copy.error != 0) {
        FileResult refused = FileResultOf(copy.error);
        refused.copyRefusals = std::move(copy.refusals);
        return refused;
    }
    const int error = steps.Overwrite(bytes);
    if (error == 0) {
        steps.RemoveCopy();
        steps.RemoveLeftCopies();
        return {};
    }
    FileResult result = FileResultOf(error);
    if (steps.PutBack() == 0)
        steps.RemoveCopy();
    else
        result.keptCopy = steps.CopyPath();
    return result;
}

// The examined file is written only if the file opened is still that one.
FileResult WriteInPlace(SaveSteps& steps, const TargetFacts& examined, SaveBytes bytes)
{
    const OpenedFacts opened = steps.OpenInPlace();
    FileResult result;
    if (opened.error != 0)
        result = FileResultOf(opened.error);
    else if (!StillExamined(examined, opened))
        result = FileResultOf(EAGAIN);  // replaced between its examination and its opening
    else
        result = OverwriteKeepingCopy(steps, bytes);
    if (const int closed = steps.CloseInPlace(); closed != 0 && result.ok()) result = FileResultOf(closed);
    return result;
}

FileResult ReplaceFile(SaveSteps& steps, const TargetFacts& examined, SaveBytes bytes, bool flush)
{
    const ReplaceTry attempt = steps.Replace(bytes, flush);
    if (ReplaceRefused(attempt)) return WriteInPlace(steps, examined, bytes);
    if (attempt.error == 0) {
        steps.AfterReplace();
        // A copy that an earlier save in place left of the old file is of no more use once it is replaced.
        steps.RemoveLeftCopies();
    }
    return FileResultOf(attempt.error);
}

FileResult WriteToStream(SaveSteps& steps, SaveBytes bytes)
{
    const StreamFacts stream = steps.OpenStream();
    FileResult result;
    if (stream.error != 0)
        result = FileResultOf(stream.error);
    else if (!WritesStream(stream))
        result = FileResultOf(FileError::NotAFile);
    else
        result = FileResultOf(steps.WriteStream(bytes));
    if (const int closed = steps.CloseStream(); closed != 0 && result.ok()) result = FileResultOf(closed);
    return result;
}

FileResult Carry(SaveSteps& steps, const TargetFacts& facts, const SaveDecision& decision, SaveBytes bytes)
{
    switch (decision.action) {
    case SaveAction::Refuse:
        return decision.refusal;
    case SaveAction::CreateNew:
        return FileResultOf(steps.CreateNew(bytes, decision.flush));
    case SaveAction::Replace:
        return ReplaceFile(steps, facts, bytes, decision.flush);
    case SaveAction::WriteInPlace:
        return WriteInPlace(steps, facts, bytes);
    case SaveAction::WriteStream:
        return WriteToStream(steps, bytes);
    }
    return FileResultOf(EINVAL);
}

}  // namespace

TargetFacts TargetOfKind(TargetKind kind)
{
    TargetFacts facts;
    facts.kind = kind;
    return facts;
}

TargetFacts LookFailed(int errorNumber)
{
    TargetFacts facts;
    facts.kind = TargetKind::Unknown;
    facts.lookError = errorNumber;
    return facts;
}

OpenedFacts OpenFailed(int errorNumber)
{
    OpenedFacts facts;
    facts.error = errorNumber;
    return facts;
}

StreamFacts StreamFailed(int errorNumber)
{
    StreamFacts facts;
    facts.error = errorNumber;
    return facts;
}

SaveDecision DecideSave(const TargetFacts& facts, Destination destination, Durability durability)
{
    const bool flush = durability == Durability::Flushed;
    switch (facts.kind) {
    case TargetKind::Unknown:
        return Refused(FileResultOf(facts.lookError));
    case TargetKind::Missing:
        return Doing(SaveAction::CreateNew, flush);
    case TargetKind::Folder:
        return Refused(FileResultOf(EISDIR));
    case TargetKind::Other:
        return Refused(FileResultOf(FileError::NotAFile));
    case TargetKind::Stream:
        if (destination == Destination::FileOnly) return Refused(FileResultOf(FileError::NotAFile));
        return Doing(SaveAction::WriteStream, false);
    case TargetKind::RegularFile:
        break;
    }
    if (facts.writeRefusal != 0) return Refused(FileResultOf(facts.writeRefusal));
    // A rename would part the file's names, or cannot be made while it is held: it is written in place,
    // which is always flushed, since the copy kept of it is removed once the new bytes are on disk.
    if (facts.links > 1 || facts.heldOpen) return Doing(SaveAction::WriteInPlace, true);
    return Doing(SaveAction::Replace, flush);
}

bool IsRefusal(int errorNumber)
{
    return errorNumber == EACCES || errorNumber == EPERM || errorNumber == EBUSY || errorNumber == EXDEV;
}

bool ReplaceRefused(const ReplaceTry& attempt)
{
    return !attempt.keptAll || (!attempt.placed && IsRefusal(attempt.error));
}

bool CreateAgain(SaveAction action, int attempt, int errorNumber)
{
    return action == SaveAction::CreateNew && errorNumber == EEXIST && attempt < kCreateTries;
}

bool StillExamined(const TargetFacts& examined, const OpenedFacts& opened)
{
    return opened.regular && opened.identity.device == examined.identity.device &&
           opened.identity.index == examined.identity.index;
}

bool WritesStream(const StreamFacts& stream)
{
    return stream.sameAsExamined && stream.takesText;
}

FileResult RunSave(SaveSteps& steps, SaveBytes bytes, Destination destination, Durability durability)
{
    FileResult result;
    for (int attempt = 1;; ++attempt) {
        const TargetFacts facts = steps.Examine();
        const SaveDecision decision = DecideSave(facts, destination, durability);
        result = Carry(steps, facts, decision, bytes);
        if (!CreateAgain(decision.action, attempt, result.errorNumber)) return result;
    }
}

ReadResult ReadEnded(ReadStatus status, int errorNumber)
{
    ReadResult result;
    result.status = status;
    result.file = FileResultOf(errorNumber);
    return result;
}

ReadPlan PlanRead(ReadKind kind, std::uint64_t size, std::size_t maxBytes, const ReadPolicy& policy)
{
    ReadPlan plan;
    if (kind == ReadKind::Folder) {
        plan.ended = ReadEnded(ReadStatus::Failed, EISDIR);
        return plan;
    }
    const bool regular = kind == ReadKind::Regular;
    if (!regular && !policy.streams) {
        plan.ended = ReadEnded(ReadStatus::NotRegular);
        return plan;
    }
    // A regular file's size is known: one that is too large is not read at all, or only its head.
    const bool large = regular && size > maxBytes;
    if (large && !policy.headOnly) {
        plan.ended = ReadEnded(ReadStatus::TooLarge);
        return plan;
    }
    plan.read = true;
    // One byte past the bound tells a file or stream that is too long; the head needs none.
    plan.limit = policy.headOnly ? maxBytes : maxBytes + 1;
    plan.expected = kReadChunk;
    if (regular) plan.expected = large ? maxBytes : static_cast<std::size_t>(size) + 1;
    return plan;
}

ReadResult EndRead(std::vector<std::uint8_t> bytes, std::size_t maxBytes)
{
    if (bytes.size() > maxBytes) return ReadEnded(ReadStatus::TooLarge);
    ReadResult result;
    result.bytes = std::move(bytes);
    return result;
}

FileResult ProbeResult(ReadKind kind)
{
    if (kind == ReadKind::Folder) return FileResultOf(EISDIR);
    if (kind == ReadKind::Stream) return FileResultOf(FileError::NotAFile);
    return {};
}

}  // namespace orvo
