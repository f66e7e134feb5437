// The commands over a whole collection of dumps: check, find and dups.
#pragma once

#include "tool_args.h"

#include <ostream>

namespace orvo {

inline constexpr char kCheckOperands[] = "PATH...";
inline constexpr char kFindOperands[] = "PATTERN PATH...";
inline constexpr char kDupsOperands[] = "PATH...";

// Each takes the command's options and operands and returns the exit status.
int RunCheck(const CommandArgs& args, std::ostream& out, std::ostream& err);
int RunFind(const CommandArgs& args, std::ostream& out, std::ostream& err);
int RunDups(const CommandArgs& args, std::ostream& out, std::ostream& err);

}  // namespace orvo
