// Exit statuses of the tool and the one-line messages of its failures.
#include "tool_report.h"

#include <cerrno>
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
    case FileError::BadName:
        // A name the system refuses (a device name or a forbidden character on Windows) is EINVAL, whose own
        // text ("Invalid argument") would point at the command line's syntax rather than at the name.
        if (result.errorNumber == EINVAL) return "no file can have this name";
        break;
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
