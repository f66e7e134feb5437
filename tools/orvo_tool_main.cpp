// orvo-tool: the command-line companion of the editor, for batch work on bulk dumps.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "tool_dispatch.h"

int main(int argc, char** argv)
{
    // A file-size limit then makes a write fail with EFBIG, which is reported, instead of ending the tool;
    // standard output too.
    std::signal(SIGXFSZ, SIG_IGN);
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return orvo::RunTool(args, std::cout, std::cerr);
}
