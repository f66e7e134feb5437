// The editor's entry point: its own options, a display to show the window on, then the toolkit's
// application, the file to open and the one application object's run.
#include "orvo_app.h"
#include "start_arguments.h"

#include <QApplication>
#include <QFile>

#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

constexpr char kUsage[] =
    "usage: orvo [-h | --help | --version] [toolkit options such as -platform NAME] [[--] FILE]\n"
    "Edits the System Exclusive bulk dumps of the A3 effects unit; opens FILE, a .syx dump, at start;\n"
    "a name that starts with - goes after --. See orvo(1).\n";
constexpr int kUsageError = 2;

// The index of "--", or argc: the options end there, and what follows are file names for the editor alone.
int EndOfOptions(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], orvo::kEndOfOptions) == 0) return i;
    return argc;
}

bool HasOption(int optionsEnd, char* argv[], const char* wanted)
{
    for (int i = 1; i < optionsEnd; ++i)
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
bool HasDisplay(int optionsEnd, char* argv[])
{
    return IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") ||
           HasOption(optionsEnd, argv, "-platform");
}
#endif

// The names after "--" as the system gave them; the toolkit never sees them, so none is taken as its option.
QStringList NamesAfter(int optionsEnd, int argc, char* argv[])
{
    QStringList names;
    for (int i = optionsEnd + 1; i < argc; ++i)
        names.append(QFile::decodeName(argv[i]));
    return names;
}

// The editor holds one dump: it opens the first file and names the ones it leaves.
void ReportFilesLeft(const QStringList& files)
{
    for (qsizetype i = 1; i < files.size(); ++i)
        std::cerr << "orvo: opens one dump at a time; not opened: " << qPrintable(files[i]) << '\n';
}

}  // namespace

int main(int argc, char* argv[])
{
    int optionsEnd = EndOfOptions(argc, argv);
    if (HasOption(optionsEnd, argv, "-h") || HasOption(optionsEnd, argv, "--help")) {
        std::cout << kUsage;
        return std::cout.flush() ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    if (HasOption(optionsEnd, argv, "--version")) {
        std::cout << "orvo " << ORVO_VERSION << '\n';
        return std::cout.flush() ? EXIT_SUCCESS : EXIT_FAILURE;
    }
#ifndef _WIN32
    if (!HasDisplay(optionsEnd, argv)) {
        std::cerr << "orvo: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n";
        return EXIT_FAILURE;
    }
#endif
    const QStringList afterEnd = NamesAfter(optionsEnd, argc, argv);
    QApplication toolkit(optionsEnd, argv);  // takes its own options out of those before "--"
    const orvo::StartArguments arguments =
        orvo::ParseStartArguments(QCoreApplication::arguments().mid(1), afterEnd);
    if (!arguments.unknownOption.isEmpty()) {
        std::cerr << "orvo: unknown option " << qPrintable(arguments.unknownOption)
                  << " (a file whose name starts with - goes after --)\n"
                  << kUsage;
        return kUsageError;
    }
    ReportFilesLeft(arguments.files);
    QGuiApplication::setDesktopFileName(QStringLiteral(ORVO_APP_ID));
    orvo::COrvoApp app;
    app.SetStartFile(arguments.files.value(0));
    return app.Run();
}
