// The editor's entry point: its own two options, a display to show the window on, then the toolkit's
// application and the one application object's run.
#include "orvo_app.h"

#include <QApplication>

#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

constexpr char kUsage[] = "usage: orvo [-h | --help | --version] [toolkit options such as -platform NAME]\n"
                          "Edits the System Exclusive bulk dumps of the A3 effects unit; see orvo(1).\n";

bool HasArgument(int argc, char* argv[], const char* wanted)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], wanted) == 0) return true;
    return false;
}

// Windows always has its desktop; elsewhere an X or Wayland display may be missing.
#ifndef _WIN32
bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Without a chosen platform and without an X or Wayland display the toolkit would abort with a hint to
// reinstall: say what is missing instead.
bool HasDisplay(int argc, char* argv[])
{
    return IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") ||
           HasArgument(argc, argv, "-platform");
}
#endif

}  // namespace

int main(int argc, char* argv[])
{
    if (HasArgument(argc, argv, "-h") || HasArgument(argc, argv, "--help")) {
        std::cout << kUsage;
        return std::cout.flush() ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    if (HasArgument(argc, argv, "--version")) {
        std::cout << "orvo " << ORVO_VERSION << '\n';
        return std::cout.flush() ? EXIT_SUCCESS : EXIT_FAILURE;
    }
#ifndef _WIN32
    if (!HasDisplay(argc, argv)) {
        std::cerr << "orvo: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n";
        return EXIT_FAILURE;
    }
#endif
    QApplication toolkit(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(ORVO_APP_ID));
    orvo::COrvoApp app;
    return app.Run();
}
