// A write that the system cuts short part-way must leave the previous file as
// it was, byte for byte and with its permission bits, with no temporary file
// beside it: when the file is replaced through a temporary file, and when it
// has to be written in place (a folder the writer cannot write, a file with
// other hard links); a read-only file, made writable for the save, is
// read-only again. The write runs in a child process whose file-size limit
// lets the old content fit but not the new, so write() really fails with
// EFBIG. The child can drop to an unprivileged user, because the tests run as
// root.

#if defined(__unix__) || defined(__APPLE__)

#include "fileerrors.h"
#include "fileservices.h"
#include "linelist.h"
#include "tempdir.h"
#include "weapondocument.h"
#include "weaponfile.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <grp.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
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
constexpr rlim_t NoLimit = RLIM_INFINITY;
// An unprivileged user and a group it belongs to; neither needs a name.
constexpr uid_t Writer = 4321;
constexpr gid_t SharedGroup = 4400;

// How the child's write ended, as its exit status.
enum ChildOutcome : int { Written = 0, Refused = 1, DocumentChanged = 2, SetupFailed = 3 };

LineList ManyRecords() {
    LineList records;
    for (int i = 0; i < 200; ++i)
        records.Append("W" + std::to_string(i) + Pistol.substr(Pistol.find(' ')));
    return records;
}

ChildOutcome SaveDocument(const std::string& path, const LineList& records, std::string& report) {
    WeaponDocument document(records);
    document.AddWeapon("NEW"); // an unsaved change
    document.DeleteWeapon(document.FindFirst("NEW"));
    document.FailureReport = [&report](const std::string& message) {
        report += message;
    };
    const bool saved = document.DoSave(path);
    // Only a successful save of the untitled table clears Modified; the lines
    // and the name stay either way.
    const bool modifiedAsExpected = document.Modified() == !saved;
    if (document.WeaponLines() != records || !document.CurrentFileName().empty() ||
        !modifiedAsExpected)
        return DocumentChanged;
    return saved ? Written : Refused;
}

ChildOutcome WriteFile(const std::string& path, const LineList& records, std::string& report) {
    try {
        WriteWholeFileMakingWritable(path, WrittenFileText(records, Date));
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

// Becomes the unprivileged writer, member of the shared group only.
bool DropPrivileges() {
    const gid_t groups[] = {SharedGroup};
    return setgroups(1, groups) == 0 && setgid(Writer) == 0 && setuid(Writer) == 0;
}

// Runs the operation in a child process with the file-size limit set and
// SIGXFSZ ignored, so that an oversized write fails with EFBIG instead of
// killing the process; as the unprivileged writer when asked. The child sends
// its report text through a pipe.
ChildResult RunLimited(const Operation& operation, const std::string& path, const LineList& records,
                       rlim_t limit, bool unprivileged = false) {
    int channel[2];
    if (pipe(channel) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        int outcome = SetupFailed;
        std::string report;
        rlimit fileSize{};
        if ((!unprivileged || DropPrivileges()) && signal(SIGXFSZ, SIG_IGN) != SIG_ERR &&
            getrlimit(RLIMIT_FSIZE, &fileSize) == 0) {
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
    std::sort(names.begin(), names.end());
    return names;
}

// Where the file stands: each makes the save take another way.
struct Placement {
    const char* name;
    bool unprivileged;      // the child writes as the unprivileged writer
    bool hardLinked;        // the file has a second name
    const char* writtenHow; // what the write must do to the file
    mode_t mode = 0644;     // the file's permission bits before the write
};

void PrintTo(const Placement& placement, std::ostream* os) {
    *os << placement.name;
}

const Placement Replaced{"Replaced", false, false, "replaced"};
// The folder belongs to root and is not writable for the writer.
const Placement UnwritableFolder{"UnwritableFolder", true, false, "in place"};
const Placement HardLinked{"HardLinked", false, true, "in place"};
const Placement ReadOnly{"ReadOnly", false, false, "replaced", 0444};
const Placement ReadOnlyHardLinked{"ReadOnlyHardLinked", false, true, "in place", 0444};

mode_t ModeOf(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

ino_t InodeOf(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

class PartialWrite : public testing::TestWithParam<std::tuple<Operation, Placement>> {
protected:
    void SetUp() override {
        if (Where().unprivileged && geteuid() != 0) {
            GTEST_SKIP() << "needs root to run the write as another user";
        }
        WriteBytes(path, oldContent);
        ASSERT_EQ(chmod(path.c_str(), Where().mode), 0);
        if (Where().unprivileged) {
            // The writer may look into the folder but not write it.
            ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
            ASSERT_EQ(chown(path.c_str(), Writer, Writer), 0);
        }
        if (Where().hardLinked)
            std::filesystem::create_hard_link(path, dir.File("backup.dat"));
        inode = InodeOf(path);
        ASSERT_EQ(ReadBytes(path), oldContent);
        // The limit must cut the new text short but leave room for the old.
        ASSERT_LT(oldContent.size(), FileSizeLimit);
        ASSERT_GT(WrittenFileText(records, Date).size(), FileSizeLimit);
    }

    const Operation& How() const { return std::get<0>(GetParam()); }
    const Placement& Where() const { return std::get<1>(GetParam()); }

    ChildResult Run(rlim_t limit) {
        return RunLimited(How(), path, records, limit, Where().unprivileged);
    }

    std::vector<std::string> ExpectedEntries() const {
        if (Where().hardLinked)
            return {"backup.dat", "weapon.dat"};
        return {"weapon.dat"};
    }

    TempDir dir;
    const std::string path = dir.File("weapon.dat");
    const std::string oldContent = WrittenFileText(LineList{Pistol}, Date);
    const LineList records = ManyRecords();
    ino_t inode = 0;
};

TEST_P(PartialWrite, FailedWriteLeavesThePreviousFileAndNoTemporaryFile) {
    const ChildResult result = Run(FileSizeLimit);

    EXPECT_EQ(result.exitStatus, Refused);
    EXPECT_EQ(result.report, How().failureText(path));
    EXPECT_EQ(ReadBytes(path), oldContent);
    EXPECT_EQ(ModeOf(path), Where().mode);
    if (Where().hardLinked) {
        EXPECT_EQ(ReadBytes(dir.File("backup.dat")), oldContent);
    }
    EXPECT_EQ(FolderEntries(dir.Path()), ExpectedEntries());
}

// The same child with room for the new text writes it, so the failure above
// comes from the limit and nothing else.
TEST_P(PartialWrite, WriteWithinTheLimitWritesTheFile) {
    const std::size_t newSize = WrittenFileText(records, Date).size();
    const ChildResult result = Run(newSize + 1);

    EXPECT_EQ(result.exitStatus, Written) << result.report;
    EXPECT_EQ(result.report, "");
    WeaponDocument reloaded;
    EXPECT_EQ(reloaded.Load(path), LoadOutcome::Loaded);
    EXPECT_EQ(reloaded.WeaponLines(), records);
    if (Where().hardLinked) {
        EXPECT_EQ(ReadBytes(dir.File("backup.dat")), ReadBytes(path));
    }
    EXPECT_EQ(FolderEntries(dir.Path()), ExpectedEntries());
    EXPECT_EQ(InodeOf(path) == inode, std::string(Where().writtenHow) == "in place");
    // A save makes a read-only file writable.
    EXPECT_EQ(ModeOf(path), Where().mode | S_IWUSR);
}

INSTANTIATE_TEST_SUITE_P(
    Writers, PartialWrite,
    testing::Combine(
        testing::Values(Operation{"DoSave", SaveDocument,
                                  [](const std::string& path) {
                                      return WriteFailureMessage(path) + "\nFile too large";
                                  }},
                        Operation{"WriteWholeFileMakingWritable", WriteFile,
                                  [](const std::string& path) {
                                      return "Cannot write file " + path + ": File too large";
                                  }}),
        testing::Values(Replaced, UnwritableFolder, HardLinked, ReadOnly, ReadOnlyHardLinked)),
    [](const testing::TestParamInfo<std::tuple<Operation, Placement>>& info) {
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

// A colleague's table in a shared folder: replacing it would make it the
// writer's own and lock the colleague out, so it is written in place.
TEST(SharedFile, KeepsItsOwnerAndGroup) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to run the write as another user";
    TempDir dir;
    ASSERT_EQ(chmod(dir.Path().c_str(), 0777), 0);
    const std::string path = dir.File("weapon.dat");
    WriteBytes(path, WrittenFileText(LineList{Pistol}, Date));
    constexpr uid_t Colleague = 4322;
    ASSERT_EQ(chown(path.c_str(), Colleague, SharedGroup), 0);
    ASSERT_EQ(chmod(path.c_str(), 0664), 0);
    const Operation write{"WriteWholeFileMakingWritable", WriteFile, nullptr};
    const ChildResult result = RunLimited(write, path, ManyRecords(), NoLimit, true);

    EXPECT_EQ(result.exitStatus, Written) << result.report;
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, Colleague);
    EXPECT_EQ(status.st_gid, SharedGroup);
    EXPECT_EQ(status.st_mode & 07777, 0664u);
    EXPECT_EQ(ReadBytes(path), WrittenFileText(ManyRecords(), Date));
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"weapon.dat"});
}

} // namespace

#endif
