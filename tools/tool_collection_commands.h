// The commands over a whole collection of dumps: check, find and dups.
#pragma once

#include <ostream>
#include <span>
#include <string>

namespace orvo {

inline constexpr char kCheckOperands[] = "PATH...";
inline constexpr char kFindOperands[] = "PATTERN PATH...";
inline constexpr char kDupsOperands[] = "[--names] PATH...";

// Each takes the operands after the command name and returns the exit status.
int RunCheck(std::span<const std::string> operands, std::ostream& out, std::ostream& err);
int RunFind(std::span<const std::string> operands, std::ostream& out, std::ostream& err);
int RunDups(std::span<const std::string> operands, std::ostream& out, std::ostream& err);

}  // namespace orvo
