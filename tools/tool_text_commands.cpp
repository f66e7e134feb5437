// The commands that turn dumps into text and back: export, import and diff.
#include "tool_text_commands.h"

#include <optional>
#include <vector>

#include "dump_diff.h"
#include "dump_json.h"
#include "tool_args.h"
#include "tool_dump_io.h"
#include "tool_report.h"

namespace orvo {

namespace {

constexpr std::size_t kImportJson = 0;
constexpr std::size_t kImportOut = 1;
constexpr char kExportCommand[] = "export";
constexpr char kDiffCommand[] = "diff";
constexpr char kProgramsOption[] = "--programs";

struct DiffOperands {
    std::vector<std::string> files;
    bool programsOnly = false;
};

// A and B, with --programs before, between or after them.
std::optional<DiffOperands> ParseDiffOperands(std::span<const std::string> operands)
{
    DiffOperands parsed;
    for (const std::string& operand : operands) {
        if (operand == kProgramsOption && !parsed.programsOnly) {
            parsed.programsOnly = true;
        } else {
            parsed.files.push_back(operand);
        }
    }
    if (parsed.files.size() != 2) return std::nullopt;
    return parsed;
}

}  // namespace

int RunExport(std::span<const std::string> operands, std::ostream& out, std::ostream& err)
{
    const std::optional<ListingOperands> parsed = ParseListingOperands(operands);
    if (!parsed) return ReportUsageError(err, kExportCommand, std::string("expected ") + kExportOperands);
    if (!CheckOutputIsNotInput(parsed->file, parsed->out, err)) return kExitFileError;
    const std::optional<LoadedDump> dump = LoadDumpReporting(parsed->file, err);
    if (!dump) return kExitFileError;
    return FileStatus(WriteTextReporting(parsed->out, out, DumpToJson(dump->image, dump->leading), err));
}

// Nothing is written unless the whole text has been read and every field taken.
int RunImport(std::span<const std::string> operands, std::ostream&, std::ostream& err)
{
    const std::string& source = operands[kImportJson];
    if (!CheckOutputIsNotInput(TextSourcePath(source), operands[kImportOut], err)) return kExitFileError;
    const std::optional<std::string> text = ReadTextReporting(source, kMaxDumpJsonSize, err);
    if (!text) return kExitFileError;
    JsonImport imported = DumpFromJson(*text);
    if (!imported.dump) return ReportFileError(err, FileNameShown(source), imported.error);
    return FileStatus(SaveDumpReporting(operands[kImportOut], *imported.dump, err));
}

int RunDiff(std::span<const std::string> operands, std::ostream& out, std::ostream& err)
{
    const std::optional<DiffOperands> parsed = ParseDiffOperands(operands);
    if (!parsed) return ReportUsageError(err, kDiffCommand, std::string("expected ") + kDiffOperands);
    const std::optional<LoadedDump> a = LoadDumpReporting(parsed->files[0], err);
    if (!a) return kExitTrouble;
    const std::optional<LoadedDump> b = LoadDumpReporting(parsed->files[1], err);
    if (!b) return kExitTrouble;
    const std::string text = DiffDumps(*a, *b, parsed->programsOnly);
    if (!WriteOutputReporting(out, text, err)) return kExitTrouble;
    return text.empty() ? kExitSame : kExitDifferent;
}

}  // namespace orvo
