// The start-up probe, preloaded into an unchanged Qt program with LD_PRELOAD:
// when a top-level window is first exposed and has drawn itself, it writes
// the microseconds since STARTUP_PROBE_T0 (a CLOCK_REALTIME time stamp in
// seconds with a fractional part, as bash's $EPOCHREALTIME gives it, taken
// just before the program was started) and the processor time the process
// has used until then (user and system, which other work on the machine
// hardly changes) to the file STARTUP_PROBE_OUTPUT, and ends the process. Measuring from outside the program needs no
// change to it and no window polling, whose period would blur the result.

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>

namespace {

double NowSeconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

long long ProcessorMicroseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto micros = [](const timeval& time) {
        return static_cast<long long>(time.tv_sec) * 1000000 + time.tv_usec;
    };
    return micros(usage.ru_utime) + micros(usage.ru_stime);
}

// Runs after the expose event has been delivered, so after the window's
// first frame was painted and handed to the window system.
void ReportAndExit() {
    const double shown = NowSeconds();
    const char* start = std::getenv("STARTUP_PROBE_T0");
    const char* output = std::getenv("STARTUP_PROBE_OUTPUT");
    int status = 3;
    if (start && output) {
        if (FILE* file = std::fopen(output, "w")) {
            std::fprintf(file, "%.0f %lld\n", (shown - std::strtod(start, nullptr)) * 1e6,
                         ProcessorMicroseconds());
            status = std::fclose(file) == 0 ? 0 : 3;
        }
    }
    // No teardown: it is not part of the start-up and would only add noise.
    _exit(status);
}

class FirstExposeWatcher : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && !reported_) {
            const auto* window = qobject_cast<QWindow*>(watched);
            if (window && window->isTopLevel() && window->isExposed()) {
                reported_ = true;
                QMetaObject::invokeMethod(this, &ReportAndExit, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    bool reported_ = false;
};

void InstallWatcher() {
    QCoreApplication::instance()->installEventFilter(new FirstExposeWatcher);
}

} // namespace

// Runs as soon as the program constructs its QApplication.
Q_COREAPP_STARTUP_FUNCTION(InstallWatcher)
