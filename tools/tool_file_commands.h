// The commands that write dumps: resave, copy and demo.
#pragma once

#include "tool_args.h"

#include <ostream>
#include <string>

namespace orvo {

inline constexpr char kResaveOperands[] = "FILE OUT";
inline constexpr char kCopyOperands[] = "SRC N DEST M";
inline constexpr char kDemoOperands[] = "OUT";

// Each takes the options and operands after the command name and returns the exit status.
int RunResave(const CommandArgs& args, std::ostream& out, std::ostream& err);
int RunCopy(const CommandArgs& args, std::ostream& out, std::ostream& err);
int RunDemo(const CommandArgs& args, std::ostream& out, std::ostream& err);

}  // namespace orvo
