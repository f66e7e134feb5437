// The commands that turn dumps into text and back: export, import and diff.
#include "tool_text_commands.h"

#include "dump_diff.h"
#include "dump_json.h"
#include "tool_dump_io.h"
#include "tool_report.h"

#include <optional>

namespace orvo {

namespace {

constexpr std::size_t kExportFile = 0;
constexpr std::size_t kImportJson = 0;
constexpr std::size_t kImportOut = 1;
constexpr std::size_t kDiffA = 0;
constexpr std::size_t kDiffB = 1;
constexpr char kWarning[] = "warning: ";

}  // namespace

int RunExport(const CommandArgs& args, std::ostream& out, std::ostream& err)
{
    const std::string& file = args.operands[kExportFile];
    if (!CheckOutputIsNotInput(file, args.out, err)) return kExitFileError;
    const std::optional<LoadedDump> dump = LoadDumpReporting(file, err);
    if (!dump) return kExitFileError;
    return FileStatus(WriteTextReporting(args.out, out, DumpToJson(dump->image, dump->leading), err));
}

// Nothing is written unless the whole text has been read and every field taken; each change the editor
// could not make is named on a line of its own, or with --strict refused.
int RunImport(const CommandArgs& args, std::ostream& out, std::ostream& err)
{
    const std::string& source = args.operands[kImportJson];
    const std::string& target = args.operands[kImportOut];
    if (!CheckOutputIsNotInput(source, target, err)) return kExitFileError;
    const std::optional<TextFile> file = ReadTextReporting(source, kMaxDumpJsonSize, err);
    if (!file) return kExitFileError;
    const ImportRules rules = args.strict ? ImportRules::RefuseOddChanges : ImportRules::WarnOfOddChanges;
    JsonImport imported = DumpFromJson(file->Text(), rules);
    if (!imported.dump) return ReportFileError(err, FileNameShown(source), imported.error);
    for (const std::string& warning : imported.warnings)
        ReportFileError(err, FileNameShown(source), kWarning + warning);
    return FileStatus(WriteDumpReporting(target, *imported.dump, args, out, err));
}

int RunDiff(const CommandArgs& args, std::ostream& out, std::ostream& err)
{
    const std::optional<LoadedDump> a = LoadDumpReporting(args.operands[kDiffA], err);
    if (!a) return kExitTrouble;
    const std::optional<LoadedDump> b = LoadDumpReporting(args.operands[kDiffB], err);
    if (!b) return kExitTrouble;
    const std::string text = DiffDumps(*a, *b, args.programsOnly);
    if (!WriteOutputReporting(out, text, err)) return kExitTrouble;
    return text.empty() ? kExitSame : kExitDifferent;
}

}  // namespace orvo
