// Exit statuses of the tool and the one-line messages of its failures.
#pragma once

#include "safe_file.h"

#include <ostream>
#include <string>
#include <string_view>

namespace orvo {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFileError = 1;  // a file cannot be read or written, or is no bulk dump
inline constexpr int kExitUsageError = 2;

// diff answers as diff and cmp do: the same, different, or trouble (a usage error or a file it cannot read).
inline constexpr int kExitSame = 0;
inline constexpr int kExitDifferent = 1;
inline constexpr int kExitTrouble = 2;
static_assert(kExitTrouble == kExitUsageError);

// kExitSuccess when the file work succeeded, else kExitFileError.
int FileStatus(bool succeeded);

inline constexpr char kToolName[] = "orvo-tool";

// "orvo-tool: PATH: REASON", control characters made harmless; returns kExitFileError.
int ReportFileError(std::ostream& err, std::string_view path, std::string_view reason);

// The reason behind a failed read or write, as the system words its error number (every failed file result
// carries one).
std::string DescribeFileError(const FileResult& result);

// A usage error, control characters made harmless, and the hint where to find the usage of command
// ("" for the whole tool); returns kExitUsageError.
int ReportUsageError(std::ostream& err, std::string_view command, std::string_view what);

}  // namespace orvo
