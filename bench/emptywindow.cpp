// The baselines for the start-up time: a Qt program that shows an empty
// window and nothing else, and (built with LABEL_WINDOW) one whose window
// shows a single label, which is the least a window showing any text starts:
// the font configuration, the font database and one font. The editor's start
// is compared with both. scripts/startup-time.sh runs them with the start-up
// probe, which ends them once the window is shown, as it does the editor.

#include <QApplication>
#include <QWidget>
#ifdef LABEL_WINDOW
#include <QLabel>
#endif

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
#ifdef LABEL_WINDOW
    QLabel window(QStringLiteral("Weapon"));
#else
    QWidget window;
#endif
    window.show();
    return QApplication::exec();
}
