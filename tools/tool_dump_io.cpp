// Reading dumps and writing output for the tool, each failure reported on the error stream.
#include "tool_dump_io.h"

#include "safe_file.h"
#include "same_file.h"
#include "tool_args.h"
#include "tool_report.h"

#include <vector>

namespace orvo {

namespace {

constexpr char kStandardOutput[] = "standard output";
constexpr char kStandardInput[] = "standard input";
constexpr char kStandardInputPath[] = "/dev/stdin";
constexpr std::size_t kBytesPerMebibyte = 1024 * 1024;
constexpr char kWriteFailed[] = "write error";
constexpr char kNotRegularFile[] = "not a regular file";
constexpr char kTakesNoText[] = "cannot write: not a regular file, pipe, terminal or the null device";
constexpr char kLockedByAnother[] =
    "cannot write: another program holds the file locked; --ignore-lock saves anyway";
constexpr char kNoBinaryToTerminal[] = "a dump is not written to a terminal; use --force to write it anyway";
constexpr char kInputIsOutput[] = "input file is output file; nothing written";

// The prefix tells a failed read from WriteFailure's "cannot write: ", as both take their reason
// from DescribeFileError.
std::string ReadFailure(const FileResult& result)
{
    return "cannot read: " + DescribeFileError(result);
}

// Every place tried, each with its reason: the target itself is not at fault.
std::string CopyRefusalText(const std::vector<CopyRefusal>& refusals)
{
    std::string text = "cannot keep a copy of the old file, which a save in place needs:";
    // The first refusal is recognised by its address, not by an index, and gets a space where the
    // later ones get "; ". Two refusals thus read "needs: FOLDER1: REASON1; FOLDER2: REASON2".
    for (const CopyRefusal& refusal : refusals)
        text += std::string(&refusal == &refusals.front() ? " " : "; ") + refusal.folder + ": " +
                DescribeFileError(FileResultOf(refusal.errorNumber));
    return text;
}

std::string WriteFailure(const FileResult& result)
{
    // Copy refusals are tested first because then the obstacle lies in the folders tried for the
    // copy, and the general reason below would seem to blame the target.
    if (!result.copyRefusals.empty()) return "cannot write: " + CopyRefusalText(result.copyRefusals);
    std::string text = "cannot write: " + DescribeFileError(result);
    // A kept copy is named so that the user can get the old contents back from it.
    if (!result.keptCopy.empty())
        text += "; the file is damaged, its old contents are kept in " + result.keptCopy;
    return text;
}

// A copy that an unfinished save left of the file is told beside whatever the load answers.
void NoteKeptCopy(const std::string& path, std::ostream& err)
{
    if (const std::optional<KeptCopyFound> copy = KeptDumpOf(path))
        ReportFileError(err, path,
                        "note: a save that did not finish left the file as it was on " + copy->versionTime +
                            " in " + copy->path);
}

}  // namespace

std::optional<LoadedDump> LoadDumpReporting(const std::string& path, std::ostream& err, DumpSource source)
{
    // Streams are admitted only for AnyFile. A dump that is to be rewritten, as the destination of
    // copy is, cannot come from a pipe, since the save needs a regular file to replace.
    const LoadResult result =
        LoadDump(SourcePath(path), ReadPolicy{.streams = source == DumpSource::AnyFile});
    // This runs before the status is looked at, so the note precedes the failure message and also
    // appears when the damaged file no longer loads.
    NoteKeptCopy(path, err);
    const std::string shown = FileNameShown(path);
    // Only Ok returns from inside the switch; each failure reports its own reason and breaks to
    // the shared empty result, so a status added here needs a message of its own.
    switch (result.status) {
    case LoadStatus::Ok:
        return result.dump;
    case LoadStatus::CannotOpen:
        ReportFileError(err, shown, ReadFailure(result.file));
        break;
    case LoadStatus::WrongSize:
        ReportFileError(err, shown, kWrongSizeMessage);
        break;
    case LoadStatus::NotAFile:
        ReportFileError(err, shown, kNotRegularFile);
        break;
    }
    return std::nullopt;
}

bool CheckOutputIsNotInput(const std::string& input, const std::optional<std::string>& out, std::ostream& err)
{
    // The order of the tests matters: out is dereferenced only once it is known to hold a path.
    // The input goes through SourcePath, so "-" is compared as the standard input device path
    // rather than as a file called "-". Callers ask before reading or writing anything.
    if (!out || *out == kStandardStreamName || !IsSameFile(SourcePath(input), *out)) return true;
    ReportFileError(err, *out, kInputIsOutput);
    return false;
}

bool SaveDumpReporting(const std::string& path, LoadedDump& dump, std::ostream& err, SaveLock lock)
{
    const FileResult result = SaveDump(path, dump.image, dump.leading, lock);
    // A lock held elsewhere is singled out because the user can act on it with --ignore-lock,
    // which the general wording does not mention.
    if (LockedByAnother(result))
        ReportFileError(err, path, kLockedByAnother);
    else if (!result.ok())
        ReportFileError(err, path, WriteFailure(result));
    return result.ok();
}

bool WriteDumpReporting(const std::string& path, LoadedDump& dump, const CommandArgs& args, std::ostream& out,
                        std::ostream& err)
{
    // Every path but "-" takes the ordinary save, where outKind and force play no part; only the
    // lock choice is passed on.
    if (path != kStandardStreamName)
        return SaveDumpReporting(path, dump, err, args.ignoreLock ? SaveLock::Ignore : SaveLock::Take);
    if (args.outKind == OutputKind::Terminal && !args.force) {
        ReportFileError(err, kStandardOutput, kNoBinaryToTerminal);
        return false;
    }
    // Standard output bypasses SaveDump, so the checksums must be renewed here, before encoding;
    // otherwise a changed image would go out with its old ones. The caller's image is altered by
    // this.
    RenewChecksums(dump.image);
    const std::vector<Byte> file = EncodeDump(dump.image, dump.leading);
    // The view carries an explicit size, so zero bytes in the dump do not end it early, and the
    // vector outlives the call.
    return WriteOutputReporting(
        out, std::string_view(reinterpret_cast<const char*>(file.data()), file.size()), err);
}

bool WriteOutputReporting(std::ostream& out, std::string_view text, std::ostream& err)
{
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Flushing comes before the test because a buffered stream may accept the bytes and fail only
    // when they are passed on, as on a full disk. Without it the command could report success for
    // lost output.
    out.flush();
    if (!out) ReportFileError(err, kStandardOutput, kWriteFailed);
    return static_cast<bool>(out);
}

bool WriteTextReporting(const std::optional<std::string>& path, std::ostream& out, std::string_view text,
                        std::ostream& err)
{
    if (!path || *path == kStandardStreamName) return WriteOutputReporting(out, text, err);
    const auto* bytes = reinterpret_cast<const Byte*>(text.data());
    const FileResult result =
        WriteFileSafely(*path, std::span<const Byte>(bytes, text.size()), Destination::FileOrStream);
    // NotAFile gets its own text, since DescribeFileError would say "not a regular file" although
    // pipes and terminals are accepted here too.
    if (result.error == FileError::NotAFile)
        ReportFileError(err, *path, kTakesNoText);
    else if (!result.ok())
        ReportFileError(err, *path, WriteFailure(result));
    return result.ok();
}

std::string SourcePath(const std::string& path)
{
    // Mapping "-" to a device path lets standard input pass through the same file readers as a
    // named file; those calls must allow streams for it.
    return path == kStandardStreamName ? kStandardInputPath : path;
}

std::string FileNameShown(const std::string& path)
{
    return path == kStandardStreamName ? kStandardInput : path;
}

std::optional<TextFile> ReadTextReporting(const std::string& path, std::size_t maxBytes, std::ostream& err)
{
    // Streams are allowed because the text is only read, never rewritten in place.
    ReadResult read = ReadFileBounded(SourcePath(path), maxBytes, ReadPolicy{.streams = true});
    if (read.status == ReadStatus::Failed) {
        ReportFileError(err, FileNameShown(path), ReadFailure(read.file));
        return std::nullopt;
    }
    if (read.status == ReadStatus::TooLarge) {
        // The division drops any remainder, so the message is exact for limits of whole mebibytes:
        // 3145728 bytes gives "3 MiB".
        const std::string limit = std::to_string(maxBytes / kBytesPerMebibyte) + " MiB";
        ReportFileError(err, FileNameShown(path), "larger than " + limit + ", the most this command reads");
        return std::nullopt;
    }
    // The bytes are moved, not copied, so a large text is held in memory once; read must not be
    // used for them afterwards.
    return TextFile{std::move(read.bytes)};
}

}  // namespace orvo
