// The commands over a whole collection of dumps: check, find and dups.
#include "tool_collection_commands.h"

#include "collection_walk.h"
#include "dump_check.h"
#include "dump_file.h"
#include "name_pattern.h"
#include "program_groups.h"
#include "program_layout.h"
#include "terminal_text.h"
#include "tool_dump_io.h"
#include "tool_report.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace orvo {

namespace {

constexpr char kCheckCommand[] = "check";

// "1 file", "2 files".
std::string Counted(int count, std::string_view noun)
{
    return std::to_string(count) + ' ' + std::string(noun) + (count == 1 ? "" : "s");
}

std::string ProgramPrefix(const std::string& path, int n)
{
    return TerminalSafe(path) + ": program " + std::to_string(n) + ": ";
}

// What every command does with the entries a walk skips and the files it cannot read: one line each on
// the error stream, and the count of those that leave some of the collection unread.
class CollectionRun : public CollectionSink {
public:
    explicit CollectionRun(std::ostream& err) : err_(err) {}

    void OnSkipped(const SkippedEntry& entry) override
    {
        ReportFileError(err_, entry.path, DescribeSkip(entry));
        if (MeansUnread(entry.reason)) ++unread_;
    }

    int unread() const { return unread_; }

protected:
    void ReportUnread(const std::string& path, std::string_view reason)
    {
        ReportFileError(err_, path, reason);
        ++unread_;
    }

    // The read of file when it gave its bytes or found it too large; nothing after a message when the file
    // cannot be read.
    std::optional<ReadResult> ReadOrReport(const CollectionFile& file)
    {
        ReadResult read = ReadCollectionFile(file);
        switch (read.status) {
        case ReadStatus::Ok:
        case ReadStatus::TooLarge:
            return read;
        case ReadStatus::NotRegular:
            OnSkipped(SkippedEntry{file.path, SkipReason::Special});
            break;
        case ReadStatus::Failed:
            OnSkipped(SkippedEntry{file.path, SkipReason::CannotRead, read.file.errorNumber});
            break;
        }
        return std::nullopt;
    }

    // The dump in file, or nothing after a message when it cannot be read or is no bulk dump.
    std::optional<LoadedDump> LoadOrReport(const CollectionFile& file)
    {
        const std::optional<ReadResult> read = ReadOrReport(file);
        if (!read) return std::nullopt;
        if (read->status == ReadStatus::Ok) {
            LoadResult decoded = DecodeDump(read->bytes);
            if (decoded.dump) return std::move(decoded.dump);
        }
        ReportUnread(file.path, kWrongSizeMessage);
        return std::nullopt;
    }

    std::ostream& err_;

private:
    int unread_ = 0;
};

// The exit status of a walk: 2 when some of the collection could not be read or the output could not be
// written, else 1 when the answer is no (an error found, nothing matched), else 0.
int WalkStatus(bool answerIsNo, int unread, std::ostream& out, std::ostream& err)
{
    const bool written = WriteOutputReporting(out, {}, err);
    if (unread > 0 || !written) return kExitTrouble;
    return answerIsNo ? kExitDifferent : kExitSuccess;
}

class CheckRun : public CollectionRun {
public:
    CheckRun(std::ostream& out, std::ostream& err) : CollectionRun(err), out_(out) {}

    void OnFile(const CollectionFile& file) override
    {
        const std::optional<ReadResult> read = ReadOrReport(file);
        if (!read) return;
        ++checked_;
        const std::vector<Finding> findings =
            read->status == ReadStatus::Ok ? CheckDumpFile(read->bytes) : std::vector{FileTooLargeFinding()};
        if (!findings.empty()) ++withFindings_;
        for (const Finding& finding : findings)
            Show(file.path, finding);
    }

    // The summary line, and the status: notes alone leave it 0.
    int Finish()
    {
        err_ << kToolName << ": " << kCheckCommand << ": " << Counted(checked_, "file")
             << " checked: " << Counted(errors_, "error") << " and " << Counted(notes_, "note") << " in "
             << Counted(withFindings_, "file") << "; " << unread() << " not read\n";
        return WalkStatus(errors_ > 0, unread(), out_, err_);
    }

private:
    void Show(const std::string& path, const Finding& finding)
    {
        const bool error = finding.severity == Severity::Error;
        ++(error ? errors_ : notes_);
        if (finding.program == kWholeFile)
            out_ << TerminalSafe(path) << ": ";
        else
            out_ << ProgramPrefix(path, finding.program);
        out_ << (error ? "error: " : "note: ") << finding.what << '\n';
    }

    std::ostream& out_;
    int checked_ = 0;
    int withFindings_ = 0;
    int errors_ = 0;
    int notes_ = 0;
};

class FindRun : public CollectionRun {
public:
    FindRun(const std::string& pattern, std::ostream& out, std::ostream& err)
        : CollectionRun(err), pattern_(pattern), out_(out)
    {
    }

    void OnFile(const CollectionFile& file) override
    {
        const std::optional<LoadedDump> dump = LoadOrReport(file);
        if (!dump) return;
        for (int n = kFirstProgram; n <= kLastProgram; ++n) {
            const auto record = ProgramRecordAt(dump->image, n);
            const std::string name = UnpaddedName(record);
            if (!pattern_.Matches(name)) continue;
            found_ = true;
            out_ << ProgramPrefix(file.path, n) << '"' << ShownText(name) << "\", chain "
                 << ChainOfRecord(record) << '\n';
        }
    }

    int Finish() { return WalkStatus(!found_, unread(), out_, err_); }

private:
    NamePattern pattern_;
    std::ostream& out_;
    bool found_ = false;
};

class DupsRun : public CollectionRun {
public:
    DupsRun(NameRule names, std::ostream& out, std::ostream& err)
        : CollectionRun(err), groups_(names), out_(out)
    {
    }

    void OnFile(const CollectionFile& file) override
    {
        if (files_.size() == kMaxCollectionFiles) return ReportUnread(file.path, "too many files; skipped");
        const std::optional<LoadedDump> dump = LoadOrReport(file);
        if (!dump) return;
        const auto index = static_cast<std::uint32_t>(files_.size());
        files_.push_back(TerminalSafe(file.path));
        for (int n = kFirstProgram; n <= kLastProgram; ++n)
            groups_.Add({index, n}, ProgramRecordAt(dump->image, n));
    }

    int Finish()
    {
        bool found = false;
        std::string paragraph;
        groups_.TakeGroups([&](std::span<const ProgramRef> members) {
            paragraph.assign(found ? "\n" : "");
            found = true;
            for (const ProgramRef& member : members)
                paragraph.append(files_[member.file])
                    .append(": program ")
                    .append(std::to_string(member.program)) += '\n';
            out_ << paragraph;
        });
        return WalkStatus(!found, unread(), out_, err_);
    }

private:
    ProgramGroups groups_;
    std::vector<std::string> files_;  // as shown
    std::ostream& out_;
};

}  // namespace

int RunCheck(const CommandArgs& args, std::ostream& out, std::ostream& err)
{
    CheckRun run(out, err);
    WalkCollection(args.operands, run);
    return run.Finish();
}

int RunFind(const CommandArgs& args, std::ostream& out, std::ostream& err)
{
    FindRun run(args.operands[0], out, err);
    WalkCollection(std::span<const std::string>(args.operands).subspan(1), run);
    return run.Finish();
}

int RunDups(const CommandArgs& args, std::ostream& out, std::ostream& err)
{
    DupsRun run(args.names ? NameRule::Compared : NameRule::Ignored, out, err);
    WalkCollection(args.operands, run);
    return run.Finish();
}

}  // namespace orvo
