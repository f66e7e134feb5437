// A command-line program's set-up on POSIX: a file-size limit makes writes fail with EFBIG.
#include "process_setup.h"

#include <csignal>
#include <unistd.h>

namespace orvo {

void PrepareCommandLineProcess()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

bool StandardOutputIsTerminal()
{
    return isatty(STDOUT_FILENO) == 1;
}

std::ostream& TextOutput(std::ostream& standard)
{
    return standard;
}

std::vector<std::string> CommandLineArguments(int argc, char** argv)
{
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

}  // namespace orvo
