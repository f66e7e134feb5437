// Running the tool inside a test, beside the shared dump fixtures.
#pragma once

#include "dump_fixtures.h"

#include <string>
#include <vector>

namespace orvo {

// What the tool printed and returned for a command line, run inside the test.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};
ToolRun RunToolWith(const std::vector<std::string>& args);
// The same with standard output a terminal.
ToolRun RunToolOnTerminal(const std::vector<std::string>& args);

}  // namespace orvo
