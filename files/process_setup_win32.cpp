// A command-line program's set-up on Windows: binary standard streams and the wide command line in UTF-8.
#include "process_setup.h"
#include "win32_file.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>  // after windows.h, which it needs
#include <windows.h>

namespace orvo {

void PrepareCommandLineProcess()
{
    // Dumps and text leave the program byte for byte as on every other system.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

// The narrow argv holds the arguments in the ANSI code page, which cannot spell every file name.
bool StandardOutputIsTerminal()
{
    return _isatty(_fileno(stdout)) != 0;
}

std::vector<std::string> CommandLineArguments(int argc, char** argv)
{
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i)
        args.push_back(Utf8Of(wide[i]));
    LocalFree(wide);
    return args;
}

}  // namespace orvo
