// Program entry: the application, its title and the one window.

#include "appinfo.h"
#include "fmmain.h"
#include "qtmodaldialogs.h"

#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <cstdlib>

namespace {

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

} // namespace

int main(int argc, char* argv[]) {
    if (!HasDisplay()) {
        std::fputs("armorist: no display to show the editor on; start it from a desktop session "
                   "or set DISPLAY.\n",
                   stderr);
        return EXIT_FAILURE;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(ApplicationTitle);
    // Desktops match the window to its menu entry and icon by this name.
    QApplication::setDesktopFileName(FromProgramInfo(programinfo::DesktopId));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/armorist/armorist.png")));
    TfmMain fmMain(std::make_unique<QtModalDialogs>());
    fmMain.show();
    return QApplication::exec();
}
