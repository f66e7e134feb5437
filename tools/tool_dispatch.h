// The tool's command line: choosing the command, checking its operand count, and the usage text.
#pragma once

#include "tool_args.h"

#include <ostream>
#include <span>
#include <string>

namespace orvo {

// Runs the command line args (without the program name) and returns the exit status; out is a terminal
// when outKind says so, where a dump is written only when asked with --force.
int RunTool(std::span<const std::string> args, std::ostream& out, std::ostream& err,
            OutputKind outKind = OutputKind::Other);

// One line per command: name, options and operands, and what it does.
std::string UsageText();

// "orvo-tool 1.0" and a line end.
std::string VersionText();

}  // namespace orvo
