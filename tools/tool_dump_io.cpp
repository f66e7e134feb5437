// Reading dumps and writing output for the tool, each failure reported on the error stream.
#include "tool_dump_io.h"

#include "safe_file.h"
#include "tool_report.h"

namespace orvo {

namespace {

constexpr char kStandardOutput[] = "standard output";
constexpr char kWriteFailed[] = "write error";

std::string ReadFailure(const FileResult& result)
{
    return "cannot read: " + DescribeFileError(result);
}

std::string WriteFailure(const FileResult& result)
{
    return "cannot write: " + DescribeFileError(result);
}

}  // namespace

std::optional<LoadedDump> LoadDumpReporting(const std::string& path, std::ostream& err)
{
    const LoadResult result = LoadDump(path);
    switch (result.status) {
    case LoadStatus::Ok:
        return result.dump;
    case LoadStatus::CannotOpen:
        ReportFileError(err, path, ReadFailure(result.file));
        break;
    case LoadStatus::WrongSize:
        ReportFileError(err, path, kWrongSizeMessage);
        break;
    }
    return std::nullopt;
}

bool SaveDumpReporting(const std::string& path, LoadedDump& dump, std::ostream& err)
{
    const FileResult result = SaveDump(path, dump.image, dump.leading);
    if (!result.ok()) ReportFileError(err, path, WriteFailure(result));
    return result.ok();
}

bool WriteFileReporting(const std::string& path, std::span<const Byte> bytes, std::ostream& err)
{
    const FileResult result = WriteFileSafely(path, bytes);
    if (!result.ok()) ReportFileError(err, path, WriteFailure(result));
    return result.ok();
}

bool WriteOutputReporting(std::ostream& out, std::string_view text, std::ostream& err)
{
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (!out) ReportFileError(err, kStandardOutput, kWriteFailed);
    return static_cast<bool>(out);
}

}  // namespace orvo
