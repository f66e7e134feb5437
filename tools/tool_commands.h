// The commands that read one dump and show it: info, print and hexdump.
#pragma once

#include "tool_args.h"

#include <ostream>
#include <string>

namespace orvo {

inline constexpr char kInfoOperands[] = "FILE";
inline constexpr char kPrintOperands[] = "FILE [FROM [TO]]";
inline constexpr char kHexdumpOperands[] = "FILE";

// Each takes the options and operands after the command name and returns the exit status.
int RunInfo(const CommandArgs& args, std::ostream& out, std::ostream& err);
int RunPrint(const CommandArgs& args, std::ostream& out, std::ostream& err);
int RunHexdump(const CommandArgs& args, std::ostream& out, std::ostream& err);

}  // namespace orvo
