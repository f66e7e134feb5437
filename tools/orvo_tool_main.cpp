// orvo-tool: the command-line companion of the editor, for batch work on bulk dumps.
#include <iostream>
#include <string>
#include <vector>

#include "tool_dispatch.h"

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return orvo::RunTool(args, std::cout, std::cerr);
}
