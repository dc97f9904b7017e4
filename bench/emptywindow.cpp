// The baseline for the start-up time: a Qt program that shows an empty
// window and nothing else. scripts/startup-time.sh runs it with the start-up
// probe, which ends it once the window is shown, as it does the editor.

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.show();
    return QApplication::exec();
}
