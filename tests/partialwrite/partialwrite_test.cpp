// A write that the system cuts short part-way must leave the previous file as
// it was, byte for byte, with no temporary file beside it. The write runs in a
// child process whose file-size limit lets the old content fit but not the
// new, so write() really fails with EFBIG without needing special rights.

#if defined(__unix__) || defined(__APPLE__)

#include "fileerrors.h"
#include "fileservices.h"
#include "linelist.h"
#include "tempdir.h"
#include "weapondocument.h"
#include "weaponfile.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace weapondata;
using testsupport::ReadBytes;
using testsupport::TempDir;
using testsupport::WriteBytes;

namespace {

const std::string Pistol = "PISTOL INSTANT_HIT 50.0 1 800 12 10 -1.0 -1.0 -1.0 -1.0 0.5 -0.02 "
                           "0.10 WEAPON_PISTOL_body null 3 5 3 0 120 64";
const std::string Date = "01/02/2003";
constexpr rlim_t FileSizeLimit = 4096;

// How the child's write ended, as its exit status.
enum ChildOutcome : int { Written = 0, Refused = 1, DocumentChanged = 2, SetupFailed = 3 };

LineList ManyRecords() {
    LineList records;
    for (int i = 0; i < 200; ++i)
        records.Append("W" + std::to_string(i) + Pistol.substr(Pistol.find(' ')));
    return records;
}

ChildOutcome SaveDocument(const std::string& path, const LineList& records, std::string& report) {
    WeaponDocument document;
    document.WeaponLines = records;
    document.CurrentFileName = path;
    document.Modified = true;
    document.FailureReport = [&report](const std::string& message) {
        report += message;
    };
    const bool saved = document.DoSave(path);
    // Only a successful save clears Modified; the lines and name stay either way.
    const bool modifiedAsExpected = document.Modified == !saved;
    if (document.WeaponLines != records || document.CurrentFileName != path || !modifiedAsExpected)
        return DocumentChanged;
    return saved ? Written : Refused;
}

ChildOutcome WriteFile(const std::string& path, const LineList& records, std::string& report) {
    try {
        WriteWholeFile(path, WrittenFileText(records, Date));
        return Written;
    } catch (const FileWriteError& error) {
        report += error.what();
        return Refused;
    }
}

struct Operation {
    const char* name;
    ChildOutcome (*write)(const std::string& path, const LineList& records, std::string& report);
    std::string (*failureText)(const std::string& path);
};

void PrintTo(const Operation& operation, std::ostream* os) {
    *os << operation.name;
}

struct ChildResult {
    int exitStatus = -1; // -1 when the child did not exit normally
    std::string report;
};

// Runs the operation in a child process with the file-size limit set and
// SIGXFSZ ignored, so that an oversized write fails with EFBIG instead of
// killing the process. The child sends its report text through a pipe.
ChildResult RunLimited(const Operation& operation, const std::string& path, const LineList& records,
                       rlim_t limit) {
    int channel[2];
    if (pipe(channel) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        int outcome = SetupFailed;
        std::string report;
        rlimit fileSize{};
        if (signal(SIGXFSZ, SIG_IGN) != SIG_ERR && getrlimit(RLIMIT_FSIZE, &fileSize) == 0) {
            fileSize.rlim_cur = limit;
            if (setrlimit(RLIMIT_FSIZE, &fileSize) == 0) {
                try {
                    outcome = operation.write(path, records, report);
                } catch (...) {
                    report = "unexpected exception";
                }
            }
        }
        for (std::size_t sent = 0; sent < report.size();) {
            const ssize_t written = write(channel[1], report.data() + sent, report.size() - sent);
            if (written <= 0)
                break;
            sent += static_cast<std::size_t>(written);
        }
        // Skip the test framework's and the sanitizers' exit handlers.
        _exit(outcome);
    }
    close(channel[1]);
    ChildResult result;
    char buffer[4096];
    ssize_t received = 0;
    while ((received = read(channel[0], buffer, sizeof buffer)) > 0)
        result.report.append(buffer, static_cast<std::size_t>(received));
    close(channel[0]);
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
        result.exitStatus = WEXITSTATUS(status);
    return result;
}

std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

class PartialWrite : public testing::TestWithParam<Operation> {
protected:
    void SetUp() override {
        WriteBytes(path, oldContent);
        ASSERT_EQ(ReadBytes(path), oldContent);
        // The limit must cut the new text short but leave room for the old.
        ASSERT_LT(oldContent.size(), FileSizeLimit);
        ASSERT_GT(WrittenFileText(records, Date).size(), FileSizeLimit);
    }

    TempDir dir;
    const std::string path = dir.File("weapon.dat");
    const std::string oldContent = WrittenFileText(LineList{Pistol}, Date);
    const LineList records = ManyRecords();
};

TEST_P(PartialWrite, FailedWriteLeavesThePreviousFileAndNoTemporaryFile) {
    const ChildResult result = RunLimited(GetParam(), path, records, FileSizeLimit);

    EXPECT_EQ(result.exitStatus, Refused);
    EXPECT_EQ(result.report, GetParam().failureText(path));
    EXPECT_EQ(ReadBytes(path), oldContent);
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"weapon.dat"});
}

// The same child with room for the new text writes it, so the failure above
// comes from the limit and nothing else.
TEST_P(PartialWrite, WriteWithinTheLimitReplacesTheFile) {
    const std::size_t newSize = WrittenFileText(records, Date).size();
    const ChildResult result = RunLimited(GetParam(), path, records, newSize + 1);

    EXPECT_EQ(result.exitStatus, Written);
    EXPECT_EQ(result.report, "");
    WeaponDocument reloaded;
    EXPECT_EQ(reloaded.Load(path), LoadOutcome::Loaded);
    EXPECT_EQ(reloaded.WeaponLines, records);
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"weapon.dat"});
}

INSTANTIATE_TEST_SUITE_P(Writers, PartialWrite,
                         testing::Values(Operation{"DoSave", SaveDocument, WriteFailureMessage},
                                         Operation{"WriteWholeFile", WriteFile,
                                                   [](const std::string& path) -> std::string {
                                                       return FileWriteError(path).what();
                                                   }}),
                         [](const testing::TestParamInfo<Operation>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

#endif
