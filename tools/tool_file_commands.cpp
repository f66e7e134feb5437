// The commands that write dumps: resave, copy and demo.
#include "tool_file_commands.h"

#include "demo_dump.h"
#include "file_lock.h"
#include "tool_args.h"
#include "tool_dump_io.h"
#include "tool_report.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

namespace orvo {

namespace {

constexpr std::size_t kResaveFile = 0;
constexpr std::size_t kResaveOut = 1;
constexpr std::size_t kCopySource = 0;
constexpr std::size_t kCopySourceProgram = 1;
constexpr std::size_t kCopyDest = 2;
constexpr std::size_t kCopyDestProgram = 3;
constexpr std::size_t kDemoOut = 0;
constexpr char kCopyCommand[] = "copy";

// Another holder, or a file system without locks, which cannot keep two copies into one dump from losing
// one: copy refuses. Any other failure to lock (a file that is missing, unwritable or no regular file) is
// told by the load or the save, as every writer leaves it.
bool RefusesCopy(int lockError)
{
    return lockError == ETIMEDOUT || lockError == ENOLCK;
}

std::string LockFailure(int errorNumber)
{
    if (errorNumber == ETIMEDOUT)
        return "cannot lock: another program holds the file; --ignore-lock saves anyway";
    return "cannot lock: " + DescribeFileError(FileResultOf(errorNumber));
}

}  // namespace

int RunResave(const CommandArgs& args, std::ostream& out, std::ostream& err)
{
    std::optional<LoadedDump> dump = LoadDumpReporting(args.operands[kResaveFile], err);
    if (!dump) return kExitFileError;
    return FileStatus(WriteDumpReporting(args.operands[kResaveOut], *dump, args, out, err));
}

// Every save of a dump takes the file's lock (see SaveDump); copy holds it across its read too.
// The whole record moves, as a paste moves it; both numbers are checked before any file is read. DEST is
// locked from its reading to its saving, so that copies into one dump at once take turns and all land;
// it must be a regular file, which is read and then rewritten. SRC is read inside the lock too, so that
// a copy within one dump sees the copies before it.
int RunCopy(const CommandArgs& args, std::ostream&, std::ostream& err)
{
    const std::vector<std::string>& operands = args.operands;
    const std::optional<int> from = ReadProgramNumber(operands, kCopySourceProgram, kCopyCommand, err);
    if (!from) return kExitUsageError;
    const std::optional<int> onto = ReadProgramNumber(operands, kCopyDestProgram, kCopyCommand, err);
    if (!onto) return kExitUsageError;
    const std::string& destPath = operands[kCopyDest];
    const std::optional<FileLock> lock =
        args.ignoreLock ? std::nullopt : std::make_optional<FileLock>(destPath, kStreamIdleWait);
    if (lock && RefusesCopy(lock->error())) return ReportFileError(err, destPath, LockFailure(lock->error()));
    const std::optional<LoadedDump> source = LoadDumpReporting(operands[kCopySource], err);
    if (!source) return kExitFileError;
    std::optional<LoadedDump> dest = LoadDumpReporting(destPath, err, DumpSource::RegularFile);
    if (!dest) return kExitFileError;
    const auto record = ProgramRecordAt(source->image, *from);
    std::copy(record.begin(), record.end(), ProgramRecordAt(dest->image, *onto).begin());
    return FileStatus(SaveDumpReporting(destPath, *dest, err, SaveLock::Held));
}

int RunDemo(const CommandArgs& args, std::ostream& out, std::ostream& err)
{
    LoadedDump demo{MakeDemoDump(), 0};
    return FileStatus(WriteDumpReporting(args.operands[kDemoOut], demo, args, out, err));
}

}  // namespace orvo
