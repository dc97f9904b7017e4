// The editor as git's merge tool starts it, driven by keys as a modder drives
// it. ARMORIST_DRIVE says what the modder does once Resolve Conflicts is up:
//   theirs  every row from theirs, Open Table, Save File, Quit
//   cancel  Cancel, Quit
//   quit    Quit in Resolve Conflicts
// Anything that does not come up in time ends the program with status 3.

#include "editorentry.h"
#include "mainwindow/fmmain.h"
#include "resolve/resolvewindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int TimedOut = 3;

template <typename Window> Window* ShownWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<Window*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

template <typename Window> Window* WaitForActive(const char* what) {
    Window* window = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
            window = ShownWindow<Window>();
            if (window && !window->isActiveWindow())
                window->activateWindow(); // offscreen activates no window by itself
            return window && window->isActiveWindow();
        },
        20000);
    if (!shown) {
        std::fprintf(stderr, "driven editor: %s did not come up\n", what);
        std::_Exit(TimedOut);
    }
    return window;
}

void Press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(window->windowHandle(), key, modifiers);
}

// Quit ends the program; one that goes on is stopped.
void EndInTime() {
    QTimer::singleShot(20000, [] {
        std::fprintf(stderr, "driven editor: Quit did not end the program\n");
        std::_Exit(TimedOut);
    });
}

void Drive() {
    const QByteArray plan = qgetenv("ARMORIST_DRIVE");
    auto* resolve = WaitForActive<ResolveWindow>("Resolve Conflicts");
    const QPointer<ResolveWindow> open(resolve);
    if (plan == "quit") {
        Press(resolve, Qt::Key_Q, Qt::ControlModifier);
        EndInTime();
        return;
    }
    if (plan == "theirs") {
        Press(resolve, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
        Press(resolve, Qt::Key_Return, Qt::ControlModifier);
    } else {
        Press(resolve, Qt::Key_Escape);
    }
    if (!QTest::qWaitFor([&] { return !open || !open->isVisible(); }, 20000)) {
        std::fprintf(stderr, "driven editor: Resolve Conflicts did not close\n");
        std::_Exit(TimedOut);
    }
    auto* main = WaitForActive<TfmMain>("the main window");
    if (plan == "theirs")
        Press(main, Qt::Key_S, Qt::ControlModifier);
    Press(main, Qt::Key_Q, Qt::ControlModifier);
    EndInTime();
}

// Runs as soon as the application exists, before the editor's window.
void StartDriving() {
    QTimer::singleShot(0, [] { Drive(); });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(StartDriving)

int main(int argc, char* argv[]) {
    return RunEditor(argc, argv);
}
