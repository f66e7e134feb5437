// The commands that turn dumps into text and back: export, import and diff.
#pragma once

#include <ostream>
#include <span>
#include <string>

namespace orvo {

inline constexpr char kExportOperands[] = "FILE [-o OUT]";
inline constexpr char kImportOperands[] = "JSON OUT";
inline constexpr char kDiffOperands[] = "[--programs] A B";

// Each takes the operands after the command name and returns the exit status.
int RunExport(std::span<const std::string> operands, std::ostream& out, std::ostream& err);
int RunImport(std::span<const std::string> operands, std::ostream& out, std::ostream& err);
int RunDiff(std::span<const std::string> operands, std::ostream& out, std::ostream& err);

}  // namespace orvo
