// The safe writer's and the bounded reader's decisions, row by row, from the facts a system's part gathers:
// the same rows on every system, since the decisions are written once (files/save_policy.cpp). The driver
// runs on scripted steps, to show which steps each decision takes.
#include "save_policy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

namespace orvo {

namespace {

// The identity that Regular() gives an examined target and ScriptedSteps gives the opened file by
// default. As both start out equal, a scripted write in place passes the identity check unless a
// test swaps one of them.
constexpr FileIdentity kExamined{7, 42};

// The defaults make the plain file that is replaced, and each argument moves the decision
// elsewhere. Two links or heldOpen lead to WriteInPlace, while a nonzero writeRefusal leads to
// Refuse with that errno. The refusal outranks the other two: Regular(2, EACCES) and Regular(1,
// EACCES, true) are both expected to be refused, not written in place.
TargetFacts Regular(std::uint64_t links = 1, int writeRefusal = 0, bool heldOpen = false)
{
    TargetFacts facts = TargetOfKind(TargetKind::RegularFile);
    facts.links = links;
    facts.writeRefusal = writeRefusal;
    facts.heldOpen = heldOpen;
    facts.identity = kExamined;
    return facts;
}

struct DecisionRow {
    const char* name;
    TargetFacts facts;
    Destination destination;
    Durability durability;
    SaveAction action;
    // Compared for every row, not just the refused ones, so a row whose action writes must hold
    // FileError::None and errno 0.
    FileError error;  // for Refuse
    int errorNumber;  // for Refuse
    // WriteInPlace expects true even under kAtomic, as in ManyLinksAtomic, whereas CreateNew and
    // Replace expect true under kFlushed and false under kAtomic.
    bool flush;       // for the actions that write
};

// Binds the row type to the suite. GoogleTest builds each test's name from the row's name, so
// names must be unique within a table and hold only letters, digits and underscores.
class DecideSaveTest : public testing::TestWithParam<DecisionRow> {};

TEST_P(DecideSaveTest, FollowsTheOneRule)
{
    const DecisionRow& row = GetParam();
    const SaveDecision decision = DecideSave(row.facts, row.destination, row.durability);
    EXPECT_EQ(decision.action, row.action);
    EXPECT_EQ(decision.refusal.error, row.error);
    EXPECT_EQ(decision.refusal.errorNumber, row.errorNumber);
    // A refused save writes nothing and a stream's row makes no claim about flushing, so the false
    // in those rows is filler and is not compared.
    if (row.action != SaveAction::Refuse && row.action != SaveAction::WriteStream) {
        EXPECT_EQ(decision.flush, row.flush);
    }
}

// With the same Stream target, kFile is refused as NotAFile and kText gives WriteStream. For a
// regular file the two give the same action.
constexpr Destination kFile = Destination::FileOnly;
constexpr Destination kText = Destination::FileOrStream;
constexpr Durability kFlushed = Durability::Flushed;
constexpr Durability kAtomic = Durability::Atomic;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Targets, DecideSaveTest, testing::Values(
    //          name                     facts                                destination durability action                    error                   errno         flush
    DecisionRow{"MissingIsCreated",      TargetOfKind(TargetKind::Missing),   kFile, kFlushed, SaveAction::CreateNew,    FileError::None,        0,            true},
    DecisionRow{"MissingAtomic",         TargetOfKind(TargetKind::Missing),   kFile, kAtomic,  SaveAction::CreateNew,    FileError::None,        0,            false},
    DecisionRow{"UnseenIsItsError",      LookFailed(ENAMETOOLONG),            kText, kFlushed, SaveAction::Refuse,       FileError::BadName,     ENAMETOOLONG, false},
    DecisionRow{"UnseenInUse",           LookFailed(EACCES),                  kFile, kFlushed, SaveAction::Refuse,       FileError::AccessDenied, EACCES,      false},
    DecisionRow{"FolderIsEisdir",        TargetOfKind(TargetKind::Folder),    kText, kFlushed, SaveAction::Refuse,       FileError::BadName,     EISDIR,       false},
    DecisionRow{"FolderForADump",        TargetOfKind(TargetKind::Folder),    kFile, kFlushed, SaveAction::Refuse,       FileError::BadName,     EISDIR,       false},
    DecisionRow{"OtherIsNoFile",         TargetOfKind(TargetKind::Other),     kText, kFlushed, SaveAction::Refuse,       FileError::NotAFile,    0,            false},
    DecisionRow{"StreamForADump",        TargetOfKind(TargetKind::Stream),    kFile, kFlushed, SaveAction::Refuse,       FileError::NotAFile,    0,            false},
    DecisionRow{"StreamForText",         TargetOfKind(TargetKind::Stream),    kText, kFlushed, SaveAction::WriteStream,  FileError::None,        0,            false},
    DecisionRow{"StreamForAtomicText",   TargetOfKind(TargetKind::Stream),    kText, kAtomic,  SaveAction::WriteStream,  FileError::None,        0,            false},
    DecisionRow{"FileIsReplaced",        Regular(),                           kFile, kFlushed, SaveAction::Replace,      FileError::None,        0,            true},
    DecisionRow{"FileAtomic",            Regular(),                           kFile, kAtomic,  SaveAction::Replace,      FileError::None,        0,            false},
    DecisionRow{"TextFileIsReplaced",    Regular(),                           kText, kFlushed, SaveAction::Replace,      FileError::None,        0,            true},
    DecisionRow{"ReadOnlyIsRefused",     Regular(1, EACCES),                  kFile, kFlushed, SaveAction::Refuse,       FileError::AccessDenied, EACCES,      false},
    DecisionRow{"ReadOnlyWithLinks",     Regular(2, EACCES),                  kFile, kFlushed, SaveAction::Refuse,       FileError::AccessDenied, EACCES,      false},
    DecisionRow{"ReadOnlyHeld",          Regular(1, EACCES, true),            kFile, kFlushed, SaveAction::Refuse,       FileError::AccessDenied, EACCES,      false},
    DecisionRow{"ReadOnlyFileSystem",    Regular(1, EROFS),                   kFile, kFlushed, SaveAction::Refuse,       FileError::AccessDenied, EROFS,       false},
    DecisionRow{"LinksWriteInPlace",     Regular(2),                          kFile, kFlushed, SaveAction::WriteInPlace, FileError::None,        0,            true},
    DecisionRow{"ManyLinksAtomic",       Regular(5),                          kFile, kAtomic,  SaveAction::WriteInPlace, FileError::None,        0,            true},
    DecisionRow{"HeldWritesInPlace",     Regular(1, 0, true),                 kFile, kFlushed, SaveAction::WriteInPlace, FileError::None,        0,            true},
    DecisionRow{"HeldAtomicInPlace",     Regular(1, 0, true),                 kText, kAtomic,  SaveAction::WriteInPlace, FileError::None,        0,            true}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

struct ReplaceRow {
    const char* name;
    // Filled in the order error, placed, keptAll. The values {0, false, false} hold no error at
    // all and still turn to a write in place, because the new file could not keep everything the
    // old one had.
    ReplaceTry attempt;
    bool inPlace;
};

class ReplaceRefusedTest : public testing::TestWithParam<ReplaceRow> {};

TEST_P(ReplaceRefusedTest, TurnsToAWriteInPlaceOnlyBeforeThePlaceIsTaken)
{
    // The answer needs placed to be false, and then either a refusal errno or keptAll false.
    // EACCES gives true before the place is taken and false after it, and ENOSPC gives false even
    // before it.
    EXPECT_EQ(ReplaceRefused(GetParam().attempt), GetParam().inPlace);
}

// On both systems a refusal before the new file has the target's place goes in place, whichever step met
// it: the new file's making, its writing, its rename (Windows: ReplaceFileW refused for access, sharing or
// a lock, and the old file that cannot be removed or the new one moved while in use, given as EBUSY).
// clang-format off
INSTANTIATE_TEST_SUITE_P(Tries, ReplaceRefusedTest, testing::Values(
    //         name                         error  placed keptAll  inPlace
    ReplaceRow{"Replaced",                  {0,      true,  true},  false},
    ReplaceRow{"FailedPlainly",             {EIO,    false, true},  false},
    ReplaceRow{"DiskFull",                  {ENOSPC, false, true},  false},
    ReplaceRow{"FolderTakesNoFile",         {EACCES, false, true},  true},
    ReplaceRow{"NotPermitted",              {EPERM,  false, true},  true},
    ReplaceRow{"MountPointOrInUse",         {EBUSY,  false, true},  true},
    ReplaceRow{"OtherDevice",               {EXDEV,  false, true},  true},
    ReplaceRow{"RefusedAfterThePlace",      {EACCES, true,  true},  false},
    ReplaceRow{"FailedAfterThePlace",       {EIO,    true,  true},  false},
    ReplaceRow{"OwnerOrAttributesNotKept",  {0,      false, false}, true}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

TEST(IsRefusal, IsTheSameSetOnEverySystem)
{
    // The value is streamed into the message because a failure inside the loop would not otherwise
    // say which errno it met.
    for (const int refusal : {EACCES, EPERM, EBUSY, EXDEV})
        EXPECT_TRUE(IsRefusal(refusal)) << refusal;
    // Zero stands among the failures so that success is never taken for a refusal. EROFS is here
    // too, although DecideSave refuses a target whose writeRefusal is EROFS: that check comes
    // before any step runs, while this set decides whether a failed replace may go in place.
    for (const int failure : {0, EIO, ENOSPC, EFBIG, ENOENT, EEXIST, EISDIR, EROFS, EAGAIN})
        EXPECT_FALSE(IsRefusal(failure)) << failure;
}

struct CreateRow {
    const char* name;
    SaveAction action;
    // Counts from 1. EEXIST at attempt 1 asks for another try and at attempt 2 does not, which
    // bounds the loop even when a file keeps appearing under the name.
    int attempt;
    int errorNumber;
    bool again;
};

class CreateAgainTest : public testing::TestWithParam<CreateRow> {};

TEST_P(CreateAgainTest, TriesOnceMoreAfterAFileAppeared)
{
    const CreateRow& row = GetParam();
    EXPECT_EQ(CreateAgain(row.action, row.attempt, row.errorNumber), row.again);
}

// Both systems: a file that appears between the look and the create is replaced at the second try, not
// reported as EEXIST (Windows reported it before the policy was one).
// clang-format off
INSTANTIATE_TEST_SUITE_P(Creates, CreateAgainTest, testing::Values(
    //        name                   action                 attempt errno   again
    CreateRow{"AppearedMeanwhile",   SaveAction::CreateNew, 1,      EEXIST, true},
    CreateRow{"AppearedTwice",       SaveAction::CreateNew, 2,      EEXIST, false},
    CreateRow{"Created",             SaveAction::CreateNew, 1,      0,      false},
    CreateRow{"FailedOtherwise",     SaveAction::CreateNew, 1,      EACCES, false},
    CreateRow{"ReplaceMeetsEexist",  SaveAction::Replace,   1,      EEXIST, false},
    CreateRow{"InPlaceMeetsEexist",  SaveAction::WriteInPlace, 1,   EEXIST, false}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

TEST(StillExamined, IsTheSameRegularFileOnly)
{
    // Two links make this a target that is written in place, the path on which the opened file
    // must be matched with the one examined.
    const TargetFacts examined = Regular(2);
    EXPECT_TRUE(StillExamined(examined, OpenedFacts{0, true, kExamined}));
    // This case and the next change one number of the identity each, so a comparison that looked
    // at only one of them would fail here or there. The last case keeps the identity and clears
    // the flag, since a matching identity alone is not enough.
    EXPECT_FALSE(StillExamined(examined, OpenedFacts{0, true, FileIdentity{7, 43}}));
    EXPECT_FALSE(StillExamined(examined, OpenedFacts{0, true, FileIdentity{8, 42}}));
    EXPECT_FALSE(StillExamined(examined, OpenedFacts{0, false, kExamined}));
}

TEST(WritesStream, TakesTextIntoTheStreamExaminedOnly)
{
    // Both flags must be set. Each false case clears just one of them, so neither can be ignored
    // unnoticed.
    EXPECT_TRUE(WritesStream(StreamFacts{0, true, true}));
    EXPECT_FALSE(WritesStream(StreamFacts{0, false, true}));
    EXPECT_FALSE(WritesStream(StreamFacts{0, true, false}));
}

struct ReadRow {
    const char* name;
    ReadKind kind;
    std::uint64_t size;
    std::size_t maxBytes;
    bool streams;
    bool headOnly;
    bool read;
    ReadStatus ended;  // when not read
    int errorNumber;   // when not read
    // For a whole read this is maxBytes + 1, so 100 gives 101: the extra byte is what lets EndRead
    // tell a file at the bound from a larger one. A head read stops at maxBytes itself, since
    // being cut there is no error.
    std::size_t limit;
    // For a regular file this is the smaller of size + 1 and limit: size 10 gives 11, size 0 gives
    // 1, and a head of 500 bytes gives 100. A stream's size says nothing about what will arrive,
    // so its rows expect kReadChunk.
    std::size_t expected;
};

class PlanReadTest : public testing::TestWithParam<ReadRow> {};

TEST_P(PlanReadTest, EndsOrBoundsTheRead)
{
    const ReadRow& row = GetParam();
    ReadPolicy policy;
    policy.streams = row.streams;
    policy.headOnly = row.headOnly;
    const ReadPlan plan = PlanRead(row.kind, row.size, row.maxBytes, policy);
    EXPECT_EQ(plan.read, row.read);
    // Only the half of the plan that applies is compared: the bounds when a read follows, the
    // finished result when none does. The zeros in the other columns are not checked.
    if (row.read) {
        EXPECT_EQ(plan.limit, row.limit);
        EXPECT_EQ(plan.expected, row.expected);
    } else {
        EXPECT_EQ(plan.ended.status, row.ended);
        EXPECT_EQ(plan.ended.file.errorNumber, row.errorNumber);
        EXPECT_TRUE(plan.ended.bytes.empty());
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Reads, PlanReadTest, testing::Values(
    //      name                 kind               size max  streams head   read   ended                  errno   limit expected
    ReadRow{"SmallFile",         ReadKind::Regular, 10,  100, false,  false, true,  ReadStatus::Ok,         0,      101,  11},
    ReadRow{"FileAtTheBound",    ReadKind::Regular, 100, 100, false,  false, true,  ReadStatus::Ok,         0,      101,  101},
    ReadRow{"LargeFile",         ReadKind::Regular, 101, 100, false,  false, false, ReadStatus::TooLarge,   0,      0,    0},
    ReadRow{"LargeFileHead",     ReadKind::Regular, 500, 100, false,  true,  true,  ReadStatus::Ok,         0,      100,  100},
    ReadRow{"SmallFileHead",     ReadKind::Regular, 10,  100, false,  true,  true,  ReadStatus::Ok,         0,      100,  11},
    ReadRow{"EmptyFile",         ReadKind::Regular, 0,   100, false,  false, true,  ReadStatus::Ok,         0,      101,  1},
    ReadRow{"StreamRefused",     ReadKind::Stream,  0,   100, false,  false, false, ReadStatus::NotRegular, 0,      0,    0},
    ReadRow{"StreamRead",        ReadKind::Stream,  0,   100, true,   false, true,  ReadStatus::Ok,         0,      101,  kReadChunk},
    ReadRow{"StreamHead",        ReadKind::Stream,  0,   100, true,   true,  true,  ReadStatus::Ok,         0,      100,  kReadChunk},
    ReadRow{"Folder",            ReadKind::Folder,  0,   100, true,   false, false, ReadStatus::Failed,     EISDIR, 0,    0},
    ReadRow{"FolderNoStreams",   ReadKind::Folder,  0,   100, false,  true,  false, ReadStatus::Failed,     EISDIR, 0,    0}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

TEST(EndRead, CallsOneByteBeyondTheBoundTooLarge)
{
    // The other end of PlanRead's limit of 101: when that many bytes did arrive, the content
    // exceeds the bound of 100, even if the size looked small enough beforehand.
    EXPECT_EQ(EndRead(std::vector<std::uint8_t>(101, 1), 100).status, ReadStatus::TooLarge);
    // The bytes are dropped as well, so a caller cannot mistake a cut beginning for the whole
    // file.
    EXPECT_TRUE(EndRead(std::vector<std::uint8_t>(101, 1), 100).bytes.empty());
    const ReadResult whole = EndRead(std::vector<std::uint8_t>(100, 1), 100);
    EXPECT_EQ(whole.status, ReadStatus::Ok);
    EXPECT_EQ(whole.bytes.size(), 100U);
}

TEST(ProbeResult, TellsAFolderFromAStream)
{
    // A folder is told by its errno and a stream by its FileError, the same split that the
    // DecideSave rows expect for a dump's target.
    EXPECT_EQ(ProbeResult(ReadKind::Folder).errorNumber, EISDIR);
    EXPECT_EQ(ProbeResult(ReadKind::Stream).error, FileError::NotAFile);
    EXPECT_TRUE(ProbeResult(ReadKind::Regular).ok());
}

// Steps that answer as they are told and write down which of them the driver took.
class ScriptedSteps final : public SaveSteps {
public:
    // Must hold at least one entry before RunSave is called: with none, at() throws
    // std::out_of_range.
    std::vector<TargetFacts> looks;  // one a try; the last stands for any later
    // The defaults here and below let every step succeed, so a test sets only the answer it is
    // about.
    int createError = 0;
    ReplaceTry replace;
    OpenedFacts opened{0, true, kExamined};
    CopyMade copy;
    int overwriteError = 0;
    int putBackError = 0;
    // Returned by both CloseInPlace and CloseStream.
    int closeError = 0;
    StreamFacts stream{0, true, true};
    int streamError = 0;
    // Tests compare the whole list, so an extra step or a changed order fails just as a missing
    // one does.
    std::vector<std::string> taken;

    TargetFacts Examine() override
    {
        taken.push_back("Examine");
        // The index is held at the last entry. With looks {Missing, Regular} the first call gives
        // Missing, and the second and any later one give Regular.
        const TargetFacts facts = looks.at(std::min(examined_, looks.size() - 1));
        ++examined_;
        return facts;
    }
    int CreateNew(SaveBytes, bool flush) override
    {
        // The flag goes into the recorded name, which is how the tests see that the decision's
        // flush reached the step. The bytes are ignored.
        taken.push_back(flush ? "CreateNew flushed" : "CreateNew");
        return createError;
    }
    ReplaceTry Replace(SaveBytes, bool flush) override
    {
        taken.push_back(flush ? "Replace flushed" : "Replace");
        return replace;
    }
    void AfterReplace() override { taken.push_back("AfterReplace"); }
    void RemoveLeftCopies() override { taken.push_back("RemoveLeftCopies"); }
    OpenedFacts OpenInPlace() override
    {
        taken.push_back("OpenInPlace");
        return opened;
    }
    CopyMade KeepCopy() override
    {
        taken.push_back("KeepCopy");
        return copy;
    }
    int Overwrite(SaveBytes) override
    {
        taken.push_back("Overwrite");
        return overwriteError;
    }
    int PutBack() override
    {
        taken.push_back("PutBack");
        return putBackError;
    }
    void RemoveCopy() override { taken.push_back("RemoveCopy"); }
    // Being const, it cannot add to taken, so a request for the path leaves no trace in the list.
    // Tests see it through keptCopy instead.
    std::string CopyPath() const override { return "copies/7-42.orvo-copy"; }
    int CloseInPlace() override
    {
        taken.push_back("CloseInPlace");
        return closeError;
    }
    StreamFacts OpenStream() override
    {
        taken.push_back("OpenStream");
        return stream;
    }
    int WriteStream(SaveBytes) override
    {
        taken.push_back("WriteStream");
        return streamError;
    }
    int CloseStream() override
    {
        taken.push_back("CloseStream");
        return closeError;
    }

private:
    std::size_t examined_ = 0;
};

using Steps = std::vector<std::string>;

const std::vector<std::uint8_t> kBytes = {1, 2, 3};

// The defaults are a flushed dump save. Tests about streams pass kText, and kAtomic shows the
// unflushed step names.
FileResult Save(ScriptedSteps& steps, Destination destination = kFile, Durability durability = kFlushed)
{
    return RunSave(steps, kBytes, destination, durability);
}

TEST(RunSave, ReplacesAFileAndRemovesTheCopiesLeftOfIt)
{
    ScriptedSteps steps;
    steps.looks = {Regular()};
    EXPECT_TRUE(Save(steps).ok());
    // Left copies go only after the new file is in place. The failed replace in the next test
    // removes none.
    EXPECT_EQ(steps.taken, (Steps{"Examine", "Replace flushed", "AfterReplace", "RemoveLeftCopies"}));
}

TEST(RunSave, ReportsAReplaceThatFailedPlainly)
{
    ScriptedSteps steps;
    steps.looks = {Regular()};
    steps.replace = {ENOSPC, false, true};
    EXPECT_EQ(Save(steps, kFile, kAtomic).errorNumber, ENOSPC);
    // ENOSPC is no refusal, so the driver stops here without trying the write in place.
    EXPECT_EQ(steps.taken, (Steps{"Examine", "Replace"}));
}

TEST(RunSave, WritesInPlaceWhereTheReplaceIsRefused)
{
    ScriptedSteps steps;
    steps.looks = {Regular()};
    steps.replace = {EACCES, false, true};
    EXPECT_TRUE(Save(steps).ok());
    // No second Examine comes before OpenInPlace: the opened file is held against the first look.
    // The copy is made before the first byte is overwritten and removed only once the overwrite
    // succeeded, and AfterReplace is not called since nothing was replaced.
    EXPECT_EQ(steps.taken, (Steps{"Examine", "Replace flushed", "OpenInPlace", "KeepCopy", "Overwrite",
                                  "RemoveCopy", "RemoveLeftCopies", "CloseInPlace"}));
}

TEST(RunSave, CreatesAgainAsAReplaceWhenAFileAppeared)
{
    ScriptedSteps steps;
    steps.looks = {TargetOfKind(TargetKind::Missing), Regular()};
    steps.createError = EEXIST;
    EXPECT_TRUE(Save(steps).ok());
    EXPECT_EQ(steps.taken, (Steps{"Examine", "CreateNew flushed", "Examine", "Replace flushed",
                                  "AfterReplace", "RemoveLeftCopies"}));
}

TEST(RunSave, ReportsEexistAfterTheSecondTry)
{
    ScriptedSteps steps;
    // A single look serves both tries, so the target seems missing each time while the create
    // keeps meeting a file.
    steps.looks = {TargetOfKind(TargetKind::Missing)};
    steps.createError = EEXIST;
    EXPECT_EQ(Save(steps).errorNumber, EEXIST);
    EXPECT_EQ(steps.taken, (Steps{"Examine", "CreateNew flushed", "Examine", "CreateNew flushed"}));
}

// Both systems: a file replaced by another between the look and the opening is not written (Windows wrote
// whatever the name stood for by then, before the policy was one).
TEST(RunSave, WritesNothingInPlaceIntoAFileSwappedSinceTheLook)
{
    ScriptedSteps steps;
    steps.looks = {Regular(2)};
    // Differs from kExamined in the second number only. EAGAIN is the driver's own answer, as no
    // step is scripted to give it. The file did open, so it is still closed, but neither copied
    // nor overwritten.
    steps.opened = {0, true, FileIdentity{7, 99}};
    EXPECT_EQ(Save(steps).errorNumber, EAGAIN);
    EXPECT_EQ(steps.taken, (Steps{"Examine", "OpenInPlace", "CloseInPlace"}));
}

TEST(RunSave, ReportsTheOpeningInPlaceAndClosesNothingMore)
{
    ScriptedSteps steps;
    steps.looks = {Regular(2)};
    steps.opened = OpenFailed(EACCES);
    // Set so that a close reported in place of the opening's error would show up as EIO instead of
    // EACCES.
    steps.closeError = EIO;
    EXPECT_EQ(Save(steps).errorNumber, EACCES);
}

TEST(RunSave, NamesEveryPlaceThatRefusedTheCopy)
{
    ScriptedSteps steps;
    steps.looks = {Regular(1, 0, true)};
    // The first value is the error of the whole attempt, and the list names each folder with its
    // own. Without a copy the old bytes could not be restored, so Overwrite must not run.
    steps.copy = {ENOSPC, {{"state", ENOSPC}, {"shared", EACCES}}};
    const FileResult result = Save(steps);
    EXPECT_EQ(result.errorNumber, ENOSPC);
    ASSERT_EQ(result.copyRefusals.size(), 2U);
    EXPECT_EQ(result.copyRefusals[1].folder, "shared");
    EXPECT_EQ(steps.taken, (Steps{"Examine", "OpenInPlace", "KeepCopy", "CloseInPlace"}));
}

TEST(RunSave, PutsTheOldBytesBackAfterAFailedOverwrite)
{
    ScriptedSteps steps;
    steps.looks = {Regular(2)};
    steps.overwriteError = ENOSPC;
    const FileResult result = Save(steps);
    EXPECT_EQ(result.errorNumber, ENOSPC);
    EXPECT_TRUE(result.keptCopy.empty());
    // The copy may go once PutBack has succeeded, and the overwrite's ENOSPC is still what the
    // save reports. RemoveLeftCopies belongs to a successful save and does not appear.
    EXPECT_EQ(steps.taken, (Steps{"Examine", "OpenInPlace", "KeepCopy", "Overwrite", "PutBack", "RemoveCopy",
                                  "CloseInPlace"}));
}

TEST(RunSave, NamesTheCopyWhereTheOldBytesCannotBePutBack)
{
    ScriptedSteps steps;
    steps.looks = {Regular(2)};
    steps.overwriteError = EIO;
    steps.putBackError = EIO;
    const FileResult result = Save(steps);
    EXPECT_EQ(result.errorNumber, EIO);
    EXPECT_EQ(result.keptCopy, "copies/7-42.orvo-copy");
    // RemoveCopy is absent on purpose: after a failed PutBack the copy is what still holds the old
    // bytes, so it stays and the result names it.
    EXPECT_EQ(steps.taken,
              (Steps{"Examine", "OpenInPlace", "KeepCopy", "Overwrite", "PutBack", "CloseInPlace"}));
}

TEST(RunSave, ReportsAFailedCloseOfAWholeWriteInPlace)
{
    ScriptedSteps steps;
    steps.looks = {Regular(2)};
    // Every earlier step succeeds, so EIO can only come from the close. A write in place whose
    // close fails must not count as saved.
    steps.closeError = EIO;
    EXPECT_EQ(Save(steps).errorNumber, EIO);
}

TEST(RunSave, WritesTextIntoAStreamThatTakesIt)
{
    ScriptedSteps steps;
    steps.looks = {TargetOfKind(TargetKind::Stream)};
    EXPECT_TRUE(Save(steps, kText).ok());
    // A stream has no old content to protect, so no copy is made and nothing is put back.
    EXPECT_EQ(steps.taken, (Steps{"Examine", "OpenStream", "WriteStream", "CloseStream"}));
}

TEST(RunSave, RefusesAStreamThatTakesNoTextAndClosesIt)
{
    ScriptedSteps steps;
    steps.looks = {TargetOfKind(TargetKind::Stream)};
    steps.stream = {0, false, true};
    // The close still has to happen because the stream was opened, but its EIO must not hide the
    // NotAFile refusal.
    steps.closeError = EIO;
    EXPECT_EQ(Save(steps, kText).error, FileError::NotAFile);
    EXPECT_EQ(steps.taken, (Steps{"Examine", "OpenStream", "CloseStream"}));
}

TEST(RunSave, OpensNoStreamForADump)
{
    ScriptedSteps steps;
    steps.looks = {TargetOfKind(TargetKind::Stream)};
    EXPECT_EQ(Save(steps, kFile).error, FileError::NotAFile);
    // The refusal comes from the look alone, before the stream is opened.
    EXPECT_EQ(steps.taken, (Steps{"Examine"}));
}

}  // namespace

}  // namespace orvo
