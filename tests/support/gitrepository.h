#pragma once

// A git repository made for one test, set up as the README tells modders:
// weapon.dat merged by armorist-table's merge, compared by its diff, and its
// conflicts resolved by its resolve as git's merge tool.
// Nothing of the machine's own git settings takes part.

#include "programrun.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

// git's path, found as a shell finds it; empty when it is not installed.
inline std::string GitProgram() {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::filesystem::path git = std::filesystem::path(folder) / "git";
        if (!folder.empty() && access(git.c_str(), X_OK) == 0)
            return git.string();
    }
    return {};
}

class GitRepository {
public:
    // A new repository in folder whose weapon tables armorist-table (the
    // program at tableProgram) merges and compares.
    GitRepository(std::string folder, const std::string& tableProgram)
        : folder_(std::move(folder)) {
        // Neither the machine's nor the user's settings (signing, hooks,
        // another default branch) change what the test sees.
        setenv("GIT_CONFIG_NOSYSTEM", "1", 1);
        setenv("GIT_CONFIG_GLOBAL", "/dev/null", 1);
        for (const char* variable : {"GIT_AUTHOR_NAME", "GIT_COMMITTER_NAME"})
            setenv(variable, "Modder", 1);
        for (const char* variable : {"GIT_AUTHOR_EMAIL", "GIT_COMMITTER_EMAIL"})
            setenv(variable, "modder@example.org", 1);
        Git({"init", "-q", "-b", "main"});
        // The README's lines, with the built program's path.
        const std::string table = "'" + tableProgram + "'";
        Git({"config", "merge.armorist.driver", table + " merge --name %P -o %A %O %A %B"});
        Git({"config", "diff.armorist.command", table + " diff"});
        // git mergetool taking every conflict from one side.
        for (const char* side : {"ours", "theirs"}) {
            const std::string tool = std::string("mergetool.armorist-") + side;
            Git({"config", tool + ".cmd", table + " resolve --" + side + " \"$MERGED\""});
            Git({"config", tool + ".trustExitCode", "true"});
        }
        Git({"config", "mergetool.keepBackup", "false"});
        Write(".gitattributes", "weapon.dat merge=armorist diff=armorist\n");
    }

    const std::string& Folder() const { return folder_; }
    std::string File(const std::string& name) const { return folder_ + "/" + name; }

    // Runs git in the repository.
    ProgramOutcome Git(const std::vector<std::string>& arguments) const {
        const std::string git = GitProgram();
        if (git.empty()) {
            ADD_FAILURE() << "git is not installed";
            return {};
        }
        return RunProgram(git, arguments, folder_);
    }

    // Runs git and expects it to succeed.
    void Must(const std::vector<std::string>& arguments) const {
        const ProgramOutcome outcome = Git(arguments);
        EXPECT_EQ(outcome.status, 0)
            << "git " << arguments.front() << ": " << outcome.out << outcome.err;
    }

    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    // Commits every file as it stands now.
    void Commit(const std::string& message) const {
        Must({"add", "-A"});
        Must({"commit", "-q", "-m", message});
    }

private:
    std::string folder_;
};

} // namespace testsupport
