// orvo-tool: the command-line companion of the editor, for batch work on bulk dumps.
#include "process_setup.h"
#include "tool_dispatch.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // A failed write to a file or to standard output is then reported instead of ending the tool.
    orvo::PrepareCommandLineProcess();
    std::ios::sync_with_stdio(false);
    const orvo::OutputKind outKind =
        orvo::StandardOutputIsTerminal() ? orvo::OutputKind::Terminal : orvo::OutputKind::Other;
    return orvo::RunTool(orvo::CommandLineArguments(argc, argv), orvo::TextOutput(std::cout),
                         orvo::TextOutput(std::cerr), outKind);
}
