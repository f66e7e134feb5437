// Exit statuses of the tool and the one-line messages of its failures.
#include "tool_report.h"

#include <cstring>

#include "tool_text.h"

namespace orvo {

namespace {

// Used when a failure carries no errno value of its own.
std::string_view GenericReason(FileError error)
{
    switch (error) {
    case FileError::None:
        return "no error";
    case FileError::NotFound:
        return "not found";
    case FileError::AccessDenied:
        return "access denied";
    case FileError::DiskFull:
        return "no space left";
    case FileError::Other:
        break;
    }
    return "input/output error";
}

}  // namespace

int FileStatus(bool succeeded)
{
    return succeeded ? kExitSuccess : kExitFileError;
}

int ReportFileError(std::ostream& err, std::string_view path, std::string_view reason)
{
    err << kToolName << ": " << TerminalSafe(path) << ": " << TerminalSafe(reason) << '\n';
    return kExitFileError;
}

std::string DescribeFileError(const FileResult& result)
{
    if (result.errorNumber != 0) return std::strerror(result.errorNumber);
    return std::string(GenericReason(result.error));
}

int ReportUsageError(std::ostream& err, std::string_view command, std::string_view what)
{
    err << kToolName << ": ";
    if (!command.empty()) err << command << ": ";
    err << TerminalSafe(what) << "; try '" << kToolName << ' ';
    if (!command.empty()) err << command << ' ';
    err << "--help'\n";
    return kExitUsageError;
}

}  // namespace orvo
