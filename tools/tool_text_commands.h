// The commands that turn dumps into text and back: export, import and diff.
#pragma once

#include "tool_args.h"

#include <ostream>
#include <string>

namespace orvo {

inline constexpr char kExportOperands[] = "FILE";
inline constexpr char kImportOperands[] = "JSON OUT";
inline constexpr char kDiffOperands[] = "A B";

// Each takes the options and operands after the command name and returns the exit status.
int RunExport(const CommandArgs& args, std::ostream& out, std::ostream& err);
int RunImport(const CommandArgs& args, std::ostream& out, std::ostream& err);
int RunDiff(const CommandArgs& args, std::ostream& out, std::ostream& err);

}  // namespace orvo
