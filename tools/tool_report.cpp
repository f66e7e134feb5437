// Exit statuses of the tool and the one-line messages of its failures.
#include "tool_report.h"

#include <cstring>

#include "terminal_text.h"

namespace orvo {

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
    switch (result.error) {
    case FileError::PlantedLink:
        return "refused: a link that another user placed in a shared folder";
    case FileError::NotAFile:
        return "not a regular file";
    default:
        break;
    }
    return std::strerror(result.errorNumber);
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
