// The commands that write dumps: resave, copy and demo.
#pragma once

#include <ostream>
#include <span>
#include <string>

namespace orvo {

inline constexpr char kResaveOperands[] = "FILE OUT";
inline constexpr char kCopyOperands[] = "SRC N DEST M";
inline constexpr char kDemoOperands[] = "OUT";

// Each takes the operands after the command name and returns the exit status.
int RunResave(std::span<const std::string> operands, std::ostream& out, std::ostream& err);
int RunCopy(std::span<const std::string> operands, std::ostream& out, std::ostream& err);
int RunDemo(std::span<const std::string> operands, std::ostream& out, std::ostream& err);

}  // namespace orvo
