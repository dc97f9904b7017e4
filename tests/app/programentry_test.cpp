// The program itself, started as a process.

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

// Where a display is found through the environment.
#if defined(__unix__) && !defined(__APPLE__)
TEST(ProgramEntry, WithoutADisplaySaysSoInsteadOfCrashing) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(ARMORIST_PROGRAM, {});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_EQ(program.readAllStandardError(), "armorist: no display to show the editor on; start "
                                              "it from a desktop session or set DISPLAY.\n");
}
#endif

} // namespace
