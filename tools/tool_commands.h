// The commands that read one dump and show it: info, print and hexdump.
#pragma once

#include <ostream>
#include <span>
#include <string>

namespace orvo {

inline constexpr char kInfoOperands[] = "FILE";
inline constexpr char kPrintOperands[] = "FILE [FROM [TO]]";
inline constexpr char kHexdumpOperands[] = "FILE [-o OUT]";

// Each takes the operands after the command name and returns the exit status.
int RunInfo(std::span<const std::string> operands, std::ostream& out, std::ostream& err);
int RunPrint(std::span<const std::string> operands, std::ostream& out, std::ostream& err);
int RunHexdump(std::span<const std::string> operands, std::ostream& out, std::ostream& err);

}  // namespace orvo
