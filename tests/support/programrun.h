#pragma once

// Runs a built program as a process, the way scripts and users start it, and
// keeps what it printed and how it exited.

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace testsupport {

struct ProgramOutcome {
    int status = -1;
    std::string out;
    std::string err;
    long peakMemoryKib = 0; // the largest resident set the process had (RunMeasured)
};

// Runs the program in the folder with the arguments as the exact bytes given,
// as a shell passes them: no conversion can change a file name on the way.
// prepare, when given, runs in the child before the program starts (limits,
// signals); the child ends when it gives false.
inline ProgramOutcome RunProgram(const std::string& program,
                                 const std::vector<std::string>& arguments,
                                 const std::string& folder, int timeoutMs = 60000,
                                 const std::function<bool()>& prepare = {}) {
    int out[2];
    int err[2];
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0 || dup2(out[1], 1) < 0 || dup2(err[1], 2) < 0 ||
            (prepare && !prepare()))
            _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    ProgramOutcome outcome;
    pollfd streams[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* texts[2] = {&outcome.out, &outcome.err};
    for (int open = 2; open > 0;) {
        if (poll(streams, 2, timeoutMs) <= 0) {
            ADD_FAILURE() << program << " did not finish";
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (streams[i].fd < 0 || streams[i].revents == 0)
                continue;
            char buffer[4096];
            const ssize_t got = read(streams[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                texts[i]->append(buffer, static_cast<std::size_t>(got));
            } else {
                close(streams[i].fd);
                streams[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status)) {
        ADD_FAILURE() << program << " did not exit normally";
        return outcome;
    }
    outcome.status = WEXITSTATUS(status);
    return outcome;
}

// RunProgram with the program's own peak memory. A forked child holds the
// resident set of the test process until it starts the program, and the
// system counts that as the program's; /usr/bin/time, started first, is
// small when it starts the program in turn, and tells the program's alone.
inline ProgramOutcome RunMeasured(const std::string& program,
                                  const std::vector<std::string>& arguments,
                                  const std::string& folder) {
    char peakFile[] = "/tmp/armorist-peak-XXXXXX";
    const int descriptor = mkstemp(peakFile);
    if (descriptor < 0) {
        ADD_FAILURE() << "no temporary file";
        return {};
    }
    close(descriptor);
    std::vector<std::string> timed{"--quiet", "-f", "%M", "-o", peakFile, program};
    timed.insert(timed.end(), arguments.begin(), arguments.end());
    ProgramOutcome outcome = RunProgram("/usr/bin/time", timed, folder);
    if (FILE* file = fopen(peakFile, "r")) {
        if (fscanf(file, "%ld", &outcome.peakMemoryKib) != 1)
            ADD_FAILURE() << "/usr/bin/time gave no peak memory";
        fclose(file);
    }
    unlink(peakFile);
    return outcome;
}

} // namespace testsupport
