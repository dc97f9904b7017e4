// The program itself, started as a process: its command line needs no display.

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

// A status of -1 with empty output is what a run that did not finish normally returns.
struct ProgramRun {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the program without any display.
ProgramRun RunProgram(const QStringList& arguments) {
    // Removing these three variables leaves the program no display and no platform plugin chosen
    // from the environment, whatever the test machine has set.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(ARMORIST_PROGRAM, arguments);
    ProgramRun run;
    // waitForFinished gives false after 30 seconds without an exit. A crash gives CrashExit. In
    // both cases the run is reported as a failure, and the default ProgramRun is returned.
    if (!program.waitForFinished(30000) || program.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "armorist did not finish normally";
        return run;
    }
    // The output is read only after the process has ended, so everything it wrote is already
    // buffered.
    run.status = program.exitCode();
    run.out = program.readAllStandardOutput();
    run.err = program.readAllStandardError();
    return run;
}

// Usage opens the --help output and also follows every error message about the command line.
const QByteArray Usage = "Usage: armorist [FILE]\n"
                         "       armorist --grid FILE\n"
                         "       armorist --resolve FILE\n"
                         "       armorist --help | --version\n";
const QByteArray TryHelp = "Try 'armorist --help' for more information.\n";

struct CommandLineCase {
    const char* name;
    QStringList arguments;
    int status;
    QByteArray out;
    QByteArray err;
};

// Each case gives the argument list, the exit status and both output streams.
class CommandLine : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, IsReadBeforeAnyDisplayIsNeeded) {
    const ProgramRun run = RunProgram(GetParam().arguments);
    EXPECT_EQ(run.status, GetParam().status);
    EXPECT_EQ(run.err, GetParam().err);
    // A null out means the output only has to start with Usage, because help goes on past it. An
    // empty "" is not null, so those cases demand no output at all.
    if (GetParam().out.isNull())
        EXPECT_TRUE(run.out.startsWith(Usage)) << run.out.toStdString();
    else
        EXPECT_EQ(run.out, GetParam().out);
}

#if defined(__unix__) && !defined(__APPLE__)
// Only where the removed X11 and Wayland variables decide whether there is a display. Usage errors
// end with status 2 and no display with status 1. Help before a file name still prints help.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLine,
    testing::Values(
        CommandLineCase{"Version", {"--version"}, 0, "armorist 0.9\n", ""},
        CommandLineCase{"Help", {"--help"}, 0, QByteArray(), ""},
        CommandLineCase{"HelpBeforeAFile", {"-h", "weapon.dat"}, 0, QByteArray(), ""},
        CommandLineCase{"UnknownLongOption",
                        {"--frobnicate"},
                        2,
                        "",
                        "armorist: unknown option '--frobnicate'\n" + Usage + TryHelp},
        CommandLineCase{"UnknownShortOption",
                        {"-x", "weapon.dat"},
                        2,
                        "",
                        "armorist: unknown option '-x'\n" + Usage + TryHelp},
        CommandLineCase{"TwoFiles",
                        {"a.dat", "b.dat"},
                        2,
                        "",
                        "armorist: only one file can be opened\n" + Usage + TryHelp},
        CommandLineCase{"GridWithoutAFile",
                        {"--grid"},
                        2,
                        "",
                        "armorist: --grid needs a FILE\n" + Usage + TryHelp},
        CommandLineCase{"ResolveWithoutAFile",
                        {"--resolve"},
                        2,
                        "",
                        "armorist: --resolve needs a FILE\n" + Usage + TryHelp},
        CommandLineCase{"GridWithoutADisplay",
                        {"--grid", "weapon.dat"},
                        1,
                        "",
                        "armorist: no display to show the editor on; start it from a desktop "
                        "session or set DISPLAY.\n"},
        CommandLineCase{"FileWithoutADisplay",
                        {"weapon.dat"},
                        1,
                        "",
                        "armorist: no display to show the editor on; start it from a desktop "
                        "session or set DISPLAY.\n"},
        CommandLineCase{"NothingWithoutADisplay",
                        {},
                        1,
                        "",
                        "armorist: no display to show the editor on; start it from a desktop "
                        "session or set DISPLAY.\n"}),
    [](const testing::TestParamInfo<CommandLineCase>& info) {
        // The case's name becomes the test's name.
        return std::string(info.param.name);
    });
#endif

} // namespace
