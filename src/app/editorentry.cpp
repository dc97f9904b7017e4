// The editor's start: the command line, the application, its title and the
// one window. The program's main calls it; so does the driven editor of the
// merge tool's test.

#include "editorentry.h"

#include "commandline.h"
#include "editor/editor.h"
#include "fileservices.h"
#include "kit/appinfo.h"
#include "kit/qtmodaldialogs.h"
#include "mainwindow/fmmain.h"
#include "recordtable.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <cstdlib>
#include <getopt.h>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr int UsageErrorStatus = 2;
constexpr std::string_view ProgramName = "armorist";

void PrintUsage(std::ostream& stream) {
    stream << "Usage: armorist [FILE]\n"
              "       armorist --grid FILE\n"
              "       armorist --resolve FILE\n"
              "       armorist --help | --version\n";
}

void PrintHelp() {
    PrintUsage(std::cout);
    std::cout << "Edit a weapon statistics table (weapon.dat) in a window. With FILE, the window\n"
                 "opens with that table loaded.\n"
                 "\n"
                 "Options:\n"
                 "      --grid     also show all weapons of FILE in a grid (All Weapons)\n"
                 "      --resolve  git's merge tool: resolve the merge conflicts of FILE and\n"
                 "                 exit with 0 only when FILE was saved as a weapon table\n"
                 "  -h, --help     show this help and exit\n"
                 "      --version  show the version and exit\n"
                 "\n"
                 "See also armorist-check(1), armorist-table(1).\n";
}

int UsageError(const std::string& problem) {
    cli::PrintUsageError(std::cerr, ProgramName, problem, PrintUsage);
    return UsageErrorStatus;
}

// Without a display Qt would abort; say what is missing instead.
bool HasDisplay() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
#else
    return true;
#endif
}

bool ResolvedOnDisk(const std::string& path) {
    try {
        return weaponcompare::TableOfText(weapondata::ReadWholeFile(path)).has_value();
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

int RunEditor(int argc, char* argv[]) {
    // A save past the file-size limit fails and says so, like any other.
    weapondata::FailWritesPastTheFileSizeLimit();
    // The options are read from the bytes as given, before Qt sees them, so
    // that --help and --version need no display and a file name stays as
    // the shell passed it.
    enum { VersionOption = 1, GridOption, ResolveOption };
    const option options[] = {{"help", no_argument, nullptr, 'h'},
                              {"version", no_argument, nullptr, VersionOption},
                              {"grid", no_argument, nullptr, GridOption},
                              {"resolve", no_argument, nullptr, ResolveOption},
                              {nullptr, 0, nullptr, 0}};
    bool grid = false;
    bool resolve = false;
    opterr = 0;
    for (int choice; (choice = getopt_long(argc, argv, "h", options, nullptr)) != -1;) {
        switch (choice) {
        case 'h':
            PrintHelp();
            return EXIT_SUCCESS;
        case VersionOption:
            std::cout << ProgramName << ' ' << programinfo::Version << '\n';
            return EXIT_SUCCESS;
        case GridOption:
            grid = true;
            break;
        case ResolveOption:
            resolve = true;
            break;
        default: // a short option names itself in optopt, a long one is the word
            return UsageError("unknown option '" +
                              (optopt != 0 ? std::string{'-', static_cast<char>(optopt)}
                                           : std::string(argv[optind - 1])) +
                              "'");
        }
    }
    if (argc - optind > 1)
        return UsageError("only one file can be opened");
    const std::optional<std::string> file =
        optind < argc ? std::optional<std::string>(argv[optind]) : std::nullopt;
    if (grid && !file)
        return UsageError("--grid needs a FILE");
    if (resolve && !file)
        return UsageError("--resolve needs a FILE");

    if (!HasDisplay()) {
        std::cerr << ProgramName
                  << ": no display to show the editor on; start it from a desktop session or set "
                     "DISPLAY.\n";
        return EXIT_FAILURE;
    }
    int qtArgc = 1; // the options are ours; Qt gets only the program name
    QApplication application(qtArgc, argv);
    QApplication::setApplicationName(ApplicationTitle);
    // Desktops match the window to its menu entry and icon by this name.
    QApplication::setDesktopFileName(FromProgramInfo(programinfo::DesktopId));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/armorist/armorist.png")));
    // The editor builds its main window and nothing else before the window
    // is first shown.
    Editor editor(std::make_unique<QtModalDialogs>());
    TfmMain& fmMain = editor.MainWindow();
    fmMain.show();
    if (file) {
        // Once the window is up, so that a message about the file stands
        // over it.
        QTimer::singleShot(0, &fmMain, [&editor, &file, grid] {
            editor.LoadFileFrom(*file);
            // Only a table that loaded has weapons to show.
            if (grid)
                editor.Run(CommandId::AllWeapons);
        });
    }
    const int status = QApplication::exec();
    // As git's merge tool: the merge is resolved when the file on disk is a
    // weapon table again, which only a save of the resolved table makes it.
    if (resolve && status == EXIT_SUCCESS)
        return ResolvedOnDisk(*file) ? EXIT_SUCCESS : EXIT_FAILURE;
    return status;
}
