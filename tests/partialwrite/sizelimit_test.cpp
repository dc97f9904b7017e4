// The programs themselves under a file-size limit (ulimit -f) that the new
// table exceeds: the save fails with "File too large", the file keeps its old
// bytes and no temporary file is left, both when the file is replaced and
// when it is written in place (it has a second hard link). Nothing here
// ignores SIGXFSZ for the programs: a program that does not ignore it itself
// is killed part-way. armorist-table runs as a process; the editor's window
// saves in a child process that starts as the editor's main does, and the
// editor's own process is checked to ignore the signal.

#if defined(__linux__)

#include "editor/editor.h"
#include "fileservices.h"
#include "mainwindow/fmmain.h"
#include "programrun.h"
#include "scripteddialogs.h"
#include "tempdir.h"
#include "weapondocument.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using testsupport::ReadBytes;
using testsupport::TempDir;
using testsupport::WriteBytes;

const std::string Tail = " INSTANT_HIT 75.0 1 1000 30 19 -1.0 -1.0 -1.0 -1.0 0.63 -0.04 0.10 "
                         "WEAPON_AK_body null 12 14 12 0 171 64";

// A table of many weapons, as record lines without header or terminator.
std::string Records(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "W" + std::to_string(i) + Tail + "\r\n";
    return text;
}

std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A child process begins as a process started from a shell does: SIGXFSZ
// ends it, unless it says otherwise; its writes are limited to limit bytes.
bool StartLimited(rlim_t limit) {
    rlimit fileSize{};
    if (signal(SIGXFSZ, SIG_DFL) == SIG_ERR || getrlimit(RLIMIT_FSIZE, &fileSize) != 0)
        return false;
    fileSize.rlim_cur = limit;
    return setrlimit(RLIMIT_FSIZE, &fileSize) == 0;
}

// Where the table stands: replaced through a temporary file, or written in
// place because it has a second name.
struct Placement {
    const char* name;
    bool hardLinked;
};

void PrintTo(const Placement& placement, std::ostream* os) {
    *os << placement.name;
}

class SizeLimit : public testing::TestWithParam<Placement> {
protected:
    // The old table and its second name when asked; the limit lets the old
    // bytes back in but not the new table.
    void Place(const std::string& oldContent, std::size_t newSize) {
        WriteBytes(path, oldContent);
        if (GetParam().hardLinked)
            std::filesystem::create_hard_link(path, dir.File("backup.dat"));
        limit = oldContent.size() + 16;
        ASSERT_GT(newSize, limit);
    }

    // others: the files in the folder besides the table and its second name.
    void ExpectOldTableAndNothingElse(const std::string& oldContent,
                                      std::vector<std::string> others) {
        // Compared whole, not shown: the tables are long.
        const std::string now = ReadBytes(path);
        EXPECT_TRUE(now == oldContent)
            << "the table has " << now.size() << " bytes, not " << oldContent.size();
        others.push_back("weapon.dat");
        if (GetParam().hardLinked) {
            EXPECT_TRUE(ReadBytes(dir.File("backup.dat")) == oldContent);
            others.push_back("backup.dat");
        }
        std::sort(others.begin(), others.end());
        EXPECT_EQ(FolderEntries(dir.Path()), others);
    }

    TempDir dir;
    const std::string path = dir.File("weapon.dat");
    rlim_t limit = 0;
};

TEST_P(SizeLimit, TableImportFailsAndKeepsTheOldTable) {
    const std::string oldContent = Records(2);
    // The new table, as a CSV that import takes.
    std::string csv = "Identifier,FireType,Range,Rate,Reload,AmountOfAmmo,Damage,Speed,Radius,"
                      "LifeSpan,Spread,FireOffset1,FireOffset2,FireOffset3,Animation1,Animation2,"
                      "AniLoopStart,AniLoopEnd,FireInAni1,FireInAni2,ModelID,Flags\r\n";
    std::string records = Records(1000);
    std::replace(records.begin(), records.end(), ' ', ',');
    csv += records;
    WriteBytes(dir.File("in.csv"), csv);
    Place(oldContent, records.size());

    const testsupport::ProgramOutcome outcome =
        testsupport::RunProgram(ARMORIST_TABLE_PROGRAM, {"import", "in.csv", "-o", "weapon.dat"},
                                dir.Path().string(), 60000, [this] { return StartLimited(limit); });
    EXPECT_EQ(outcome.status, 2) << "ended by a signal when -1";
    EXPECT_EQ(outcome.err, "armorist-table: cannot write 'weapon.dat': File too large\n");
    ExpectOldTableAndNothingElse(oldContent, {"in.csv"});
}

// A spreadsheet that does not fit says why and leaves no file.
TEST(SpreadsheetSizeLimit, ExportFailsAndLeavesNoFile) {
    TempDir dir;
    WriteBytes(dir.File("weapon.dat"), Records(1000));
    const testsupport::ProgramOutcome outcome = testsupport::RunProgram(
        ARMORIST_TABLE_PROGRAM, {"export", "weapon.dat", "-o", "weapons.ods"}, dir.Path().string(),
        60000, [] { return StartLimited(1024); });
    EXPECT_EQ(outcome.status, 2) << "ended by a signal when -1";
    EXPECT_EQ(outcome.err, "armorist-table: cannot write 'weapons.ods': File too large\n");
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"weapon.dat"});
}

// A merge written over a read-only table is a save: the table is made
// writable for the write, and gets its protection back when the write fails.
TEST_P(SizeLimit, TableMergeFailsAndKeepsTheReadOnlyTable) {
    const std::string oldContent = Records(2);
    const std::string theirs = Records(1000);
    WriteBytes(dir.File("base.dat"), oldContent);
    WriteBytes(dir.File("theirs.dat"), theirs);
    Place(oldContent, theirs.size());
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);

    const testsupport::ProgramOutcome outcome = testsupport::RunProgram(
        ARMORIST_TABLE_PROGRAM,
        {"merge", "-o", "weapon.dat", "base.dat", "weapon.dat", "theirs.dat"}, dir.Path().string(),
        60000, [this] { return StartLimited(limit); });
    EXPECT_EQ(outcome.status, 2) << "ended by a signal when -1";
    EXPECT_EQ(outcome.err, "armorist-table: cannot write 'weapon.dat': File too large\n");
    ExpectOldTableAndNothingElse(oldContent, {"base.dat", "theirs.dat"});
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0444u);
}

// How the editor's save in the child ended, as its exit status.
enum EditorOutcome : int { SaveRefused = 0, Saved = 1, Unexpected = 2 };

// The editor as its main starts it, with one window whose dialogs answer
// from a script: it loads the table, the user types into Reload and saves
// with Ctrl+S. The boxes shown go to the report descriptor, one per line.
[[noreturn]] void RunEditorChild(const std::string& path, rlim_t limit, int report) {
    if (!StartLimited(limit))
        _exit(Unexpected);
    weapondata::FailWritesPastTheFileSizeLimit(); // the first step of the editor's main
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("LC_ALL", "C.UTF-8", 1); // the system's reasons in English
    int argc = 1;
    char name[] = "armorist";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    auto scripted = std::make_unique<ScriptedDialogs>();
    ScriptedDialogs* dialogs = scripted.get();
    dialogs->openPaths.push_back(QString::fromStdString(path));
    Editor editor(std::move(scripted));
    TfmMain& window = editor.MainWindow();
    window.show();
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window))
        _exit(Unexpected);
    QTest::keyClick(window.windowHandle(), Qt::Key_O, Qt::ControlModifier);
    auto* reload = window.findChild<QLineEdit*>(QStringLiteral("edReload"));
    QTest::keyClick(window.windowHandle(), Qt::Key_2, Qt::AltModifier); // the General page
    if (!reload || !reload->isVisible())
        _exit(Unexpected);
    QTest::mouseClick(reload, Qt::LeftButton);
    QTest::keyClick(window.windowHandle(), Qt::Key_End);
    QTest::keyClick(window.windowHandle(), Qt::Key_5);
    QTest::keyClick(window.windowHandle(), Qt::Key_S, Qt::ControlModifier);

    std::string shown;
    for (const ShownMessage& message : dialogs->messages)
        shown += message.text.toStdString() + '\n';
    for (std::size_t sent = 0; sent < shown.size();) {
        const ssize_t written = write(report, shown.data() + sent, shown.size() - sent);
        if (written <= 0)
            break;
        sent += static_cast<std::size_t>(written);
    }
    // The edit is still in the window after a refused save.
    const bool edited = reload->text() == QStringLiteral("10005");
    const bool modified = window.Document().Modified();
    _exit(!edited ? Unexpected : modified ? SaveRefused : Saved);
}

struct EditorRun {
    int status = -1; // -1 when the child did not exit by itself
    int signal = 0;
    std::string shown;
};

EditorRun SaveInEditor(const std::string& path, rlim_t limit) {
    int channel[2];
    if (pipe(channel) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        RunEditorChild(path, limit, channel[1]);
    }
    close(channel[1]);
    EditorRun run;
    char buffer[4096];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;)
        run.shown.append(buffer, static_cast<std::size_t>(got));
    close(channel[0]);
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child) {
        if (WIFEXITED(status))
            run.status = WEXITSTATUS(status);
        else if (WIFSIGNALED(status))
            run.signal = WTERMSIG(status);
    }
    return run;
}

TEST_P(SizeLimit, EditorSaveFailsKeepsTheEditAndTheOldTable) {
    const std::string oldContent = Records(1000);
    // The save adds the header and the terminator, and the edit a digit.
    Place(oldContent, oldContent.size() + 64);

    const EditorRun run = SaveInEditor(path, limit);
    EXPECT_EQ(run.signal, 0) << "the editor was ended by signal " << run.signal;
    EXPECT_EQ(run.status, SaveRefused);
    EXPECT_EQ(run.shown, weapondata::WriteFailureMessage(path, "File too large") + "\n");
    ExpectOldTableAndNothingElse(oldContent, {});
}

// The same save with room for the table writes it: the failure above comes
// from the limit and nothing else.
TEST_P(SizeLimit, EditorSaveWithinTheLimitWritesTheTable) {
    const std::string oldContent = Records(1000);
    Place(oldContent, oldContent.size() + 64);

    const EditorRun run = SaveInEditor(path, RLIM_INFINITY);
    EXPECT_EQ(run.status, Saved) << run.shown;
    EXPECT_EQ(run.shown, "");
    const std::string saved = ReadBytes(path);
    EXPECT_NE(saved.find("\r\nW0 INSTANT_HIT 75.0 1 10005 "), std::string::npos);
    if (GetParam().hardLinked) {
        EXPECT_TRUE(ReadBytes(dir.File("backup.dat")) == saved);
    }
}

INSTANTIATE_TEST_SUITE_P(Placements, SizeLimit,
                         testing::Values(Placement{"Replaced", false},
                                         Placement{"HardLinked", true}),
                         [](const testing::TestParamInfo<Placement>& info) {
                             return std::string(info.param.name);
                         });

// The signals a process ignores, from the system's view of it.
unsigned long long IgnoredSignals(pid_t process) {
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("SigIgn:"))
            return std::stoull(line.substr(7), nullptr, 16);
    }
    return 0;
}

// The editor's own main ignores SIGXFSZ, as the child above does: the real
// program started on the offscreen platform, watched until it does.
TEST(EditorProcess, IgnoresTheFileSizeSignal) {
    const unsigned long long fileSizeSignal = 1ULL << (SIGXFSZ - 1);
    const pid_t editor = fork();
    if (editor == 0) {
        signal(SIGXFSZ, SIG_DFL);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execl(ARMORIST_PROGRAM, ARMORIST_PROGRAM, static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(editor, 0);
    bool ignored = false;
    // Until the program has gone past its first steps; a minute at most.
    for (int look = 0; look < 6000 && !ignored; ++look) {
        ignored = (IgnoredSignals(editor) & fileSizeSignal) != 0;
        int status = 0;
        if (!ignored && waitpid(editor, &status, WNOHANG) == editor) {
            ADD_FAILURE() << "the editor ended before it ignored SIGXFSZ";
            return;
        }
        if (!ignored)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(ignored);
    kill(editor, SIGKILL);
    waitpid(editor, nullptr, 0);
}

} // namespace

#endif
