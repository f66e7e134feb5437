// What a command-line program that writes files and standard output sets up first, on each system.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace orvo {

// Makes a failed write show as an error instead of ending the program (a file-size limit on POSIX), and
// lets standard input, output and error carry bytes as they are (no line-end translation on Windows).
void PrepareCommandLineProcess();

// Whether standard output is a terminal, where binary output would garble the screen.
bool StandardOutputIsTerminal();

// Where to write the UTF-8 text meant for `standard` (std::cout or std::cerr): that stream itself, whose
// bytes go as they are to a pipe, a file or a POSIX terminal; on a Windows console, a stream that writes the
// characters those bytes spell, since the console reads bytes in its own code page.
std::ostream& TextOutput(std::ostream& standard);

// The program's arguments after its name, in UTF-8 whatever the system's code page.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

}  // namespace orvo
