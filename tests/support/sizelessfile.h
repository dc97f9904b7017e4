#pragma once

// A file whose size says 0 but that holds text, as the system's own files
// under /proc do: the command line of a waiting process whose only argument
// word is the text. The file holds the text and one NUL byte after it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

class SizelessFile {
public:
    // text: no NUL byte, or the file would end there.
    explicit SizelessFile(const std::string& text) {
        int input[2];
        int started[2];
        if (pipe2(input, O_CLOEXEC) != 0 || pipe2(started, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "no pipe";
            return;
        }
        child_ = fork();
        if (child_ == 0) {
            // cat waits for its input, which ends when the test is done.
            if (dup2(input[0], 0) < 0)
                _exit(127);
            char* const argv[] = {const_cast<char*>(text.c_str()), nullptr};
            execv("/bin/cat", argv);
            _exit(127);
        }
        close(input[0]);
        input_ = input[1];
        close(started[1]);
        // The end of the other side closes at the exec: from then on the
        // command line is the text.
        char ignored;
        while (read(started[0], &ignored, 1) > 0) {
        }
        close(started[0]);
        path_ = "/proc/" + std::to_string(child_) + "/cmdline";
    }
    ~SizelessFile() {
        if (input_ >= 0)
            close(input_);
        if (child_ > 0)
            waitpid(child_, nullptr, 0);
    }
    SizelessFile(const SizelessFile&) = delete;
    SizelessFile& operator=(const SizelessFile&) = delete;

    const std::string& Path() const { return path_; }

private:
    pid_t child_ = -1;
    int input_ = -1;
    std::string path_;
};

} // namespace testsupport
