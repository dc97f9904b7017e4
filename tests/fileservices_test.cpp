/*
 * Exercises the file services against a real temporary folder that each test builds with TempDir
 * and the byte helpers, then checks both what the services report and what is left on disk.
 * Reading is expected to return every byte, to refuse pipes, folders and files that keep growing,
 * and to read files whose reported size is zero. Writing is expected to replace the content while
 * keeping symbolic links, permission bits, owner, group and hard links, and to leave no second
 * entry in the folder. A WeaponDocument load and save runs through the same services for names
 * that text conversion would alter.
 */
#include "fileerrors.h"
#include "fileservices.h"
#include "tempdir.h"
#include "weapondocument.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace weapondata;
using testsupport::ReadBytes;
using testsupport::TempDir;
using testsupport::WriteBytes;
namespace fs = std::filesystem;

namespace {

// A link counts by what it leads to: a link to a file is a file, while a link to a folder or to
// nothing is not.
TEST(FileExists, CountsFilesAndLinksToFilesButNoFolders) {
    TempDir dir;
    WriteBytes(dir.File("file.dat"), "x");
    fs::create_directory(dir.File("folder.dat"));
    fs::create_symlink(dir.File("file.dat"), dir.File("link.dat"));
    fs::create_symlink(dir.File("folder.dat"), dir.File("folderlink.dat"));
    fs::create_symlink(dir.File("gone.dat"), dir.File("dangling.dat"));

    const std::vector<std::pair<std::string, bool>> table{
        {"file.dat", true},        {"link.dat", true},      {"folder.dat", false},
        {"folderlink.dat", false}, {"dangling.dat", false}, {"missing.dat", false}};
    for (const auto& [name, exists] : table)
        EXPECT_EQ(FileExists(dir.File(name)), exists) << name;
}

TEST(ReadWholeFile, ReturnsEveryByte) {
    TempDir dir;
    // A byte order mark, CR LF, a NUL and high bytes; the explicit length 10 keeps the NUL inside
    // the string, and nothing may be decoded or translated on the way back.
    const std::string bytes("\xEF\xBB\xBF\r\n\0\xFF\x80 \t", 10);
    WriteBytes(dir.File("bytes.dat"), bytes);
    EXPECT_EQ(ReadWholeFile(dir.File("bytes.dat")), bytes);
}

TEST(ReadWholeFile, FailureNamesThePath) {
    TempDir dir;
    // The temporary folder itself is among the paths and fails with the same message as a missing
    // file.
    for (const std::string& path :
         {dir.File("missing.dat"), dir.File("missing-folder/weapon.dat"), dir.Path().string()}) {
        try {
            ReadWholeFile(path);
            ADD_FAILURE() << "no failure for " << path;
        } catch (const FileOpenError& error) {
            EXPECT_EQ(std::string(error.what()), "Cannot open file " + path);
        }
    }
}

TEST(ReadWholeFile, RefusesAPipeInsteadOfWaitingForAWriter) {
    TempDir dir;
    const std::string fifo = dir.File("pipe.dat");
    // A named pipe exists as far as FileExists is concerned, yet reading it has to fail at once
    // instead of blocking until some writer opens it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_TRUE(FileExists(fifo));
    EXPECT_THROW(ReadWholeFile(fifo), FileOpenError);
}

// Another program still writing the file: the read never settles, so it is
// refused rather than taken half-written.
TEST(ReadWholeFile, RefusesAFileThatKeepsGrowingWhileItIsRead) {
    TempDir dir;
    const std::string path = dir.File("weapon.dat");
    // 4 MiB to start with, so that one read lasts long enough for the writer to append during it.
    WriteBytes(path, std::string(4 << 20, 'x'));
    std::atomic<bool> stop = false;
    std::atomic<long> appends = 0;
    std::thread writer([&] {
        std::ofstream out(path, std::ios::binary | std::ios::app);
        const std::string block(512, 'y');
        while (!stop) {
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
            out.flush();
            ++appends;
            // Only a yield: on a busy machine a sleeping writer may let a
            // whole read pass without growing the file.
            std::this_thread::yield();
        }
    });
    // Reads begin only once ten appends show the writer is running.
    while (appends < 10)
        std::this_thread::yield();
    // A busy machine may not run the writer during one whole read, so that
    // read settles; of many reads while it writes, one must be refused.
    bool refused = false;
    // At most 50 reads, ending at the first refusal.
    for (int attempt = 0; attempt < 50 && !refused; ++attempt) {
        try {
            ReadWholeFile(path);
        } catch (const FileOpenError&) {
            refused = true;
        }
    }
    EXPECT_TRUE(refused);
    // The writer loops while stop is false, so stop has to be set before join or join never
    // returns.
    stop = true;
    writer.join();
    // Once the writer is done the same file reads whole.
    FileVersion version;
    // ReadWholeFile can also fill in a FileVersion, whose size has to match the bytes it returned.
    const std::string content = ReadWholeFile(path, &version);
    EXPECT_EQ(content.size(), fs::file_size(path));
    EXPECT_EQ(version.size, content.size());
}

TEST(WriteWholeFile, ReplacesContentAndLeavesNoTemporaryFile) {
    TempDir dir;
    const std::string path = dir.File("weapon.dat");
    WriteBytes(path, "old content that is longer");
    WriteWholeFile(path, "new");
    EXPECT_EQ(ReadBytes(path), "new");
    // One entry only: the file itself, with no temporary beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

TEST(WriteWholeFile, WritesThroughASymbolicLinkAndKeepsTheLink) {
    TempDir dir;
    fs::create_directory(dir.File("real"));
    const std::string target = dir.File("real/weapon.dat");
    WriteBytes(target, "old");
    fs::create_symlink(target, dir.File("link.dat"));
    // The write goes through the link to its target, and the link stays a link instead of being
    // swapped for a plain file.
    WriteWholeFile(dir.File("link.dat"), "new");
    EXPECT_TRUE(fs::is_symlink(dir.File("link.dat")));
    EXPECT_EQ(ReadBytes(target), "new");
}

TEST(WriteWholeFile, KeepsThePermissionBits) {
    TempDir dir;
    const std::string path = dir.File("weapon.dat");
    WriteBytes(path, "old");
    // set_gid is among the bits, so special bits have to survive the write along with the ordinary
    // ones.
    const auto bits =
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::set_gid;
    fs::permissions(path, bits, fs::perm_options::replace);
    WriteWholeFile(path, "new");
    EXPECT_EQ(fs::status(path).permissions(), bits);
}

TEST(WriteWholeFile, FailsForPathsThatFailForEveryoneAndKeepsWhatWasThere) {
    TempDir dir;
    WriteBytes(dir.File("plain"), "kept");
    // Three paths that no one could write: a missing folder, a plain file used as a folder, and a
    // folder given as the file.
    fs::create_directory(dir.File("folder.dat"));
    // The system's reason comes with the failure.
    for (const auto& [path, reason] :
         {std::pair{dir.File("missing/weapon.dat"), "No such file or directory"},
          std::pair{dir.File("plain/weapon.dat"), "Not a directory"},
          std::pair{dir.File("folder.dat"), "Is a directory"}}) {
        try {
            WriteWholeFile(path, "new");
            ADD_FAILURE() << "no failure for " << path;
        } catch (const FileWriteError& error) {
            EXPECT_EQ(error.Reason(), reason);
            EXPECT_EQ(std::string(error.what()), "Cannot write file " + path + ": " + reason);
        }
    }
    // The file that stood in the way and the folder are both unchanged.
    EXPECT_EQ(ReadBytes(dir.File("plain")), "kept");
    EXPECT_TRUE(fs::is_directory(dir.File("folder.dat")));
    // Two entries, plain and folder.dat: a failed write leaves nothing else behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 2);
}

// The temporary file's name does not grow with the file's: a file whose name
// is as long as the folder allows is saved like any other.
TEST(WriteWholeFile, WritesAFileOfTheLongestNameTheFolderAllows) {
    TempDir dir;
    // NAME_MAX - 4 letters plus ".dat" make a name exactly NAME_MAX bytes long, e.g. 251 + 4 = 255
    // on Linux.
    const std::string path = dir.File(std::string(NAME_MAX - 4, 'w') + ".dat");
    WriteWholeFile(path, "new");
    EXPECT_EQ(ReadBytes(path), "new");
    // Written twice, once creating the file and once over it, and still a single entry afterwards.
    WriteWholeFile(path, "newer");
    EXPECT_EQ(ReadBytes(path), "newer");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

TEST(WhyUnreadable, NamesWhatStandsInTheWay) {
    TempDir dir;
    WriteBytes(dir.File("file.dat"), "x");
    fs::create_directory(dir.File("folder.dat"));
    fs::create_symlink(dir.File("folder.dat"), dir.File("folderlink.dat"));
    fs::create_symlink(dir.File("gone.dat"), dir.File("dangling.dat"));
    // A link to itself and two links to each other never resolve, and have to be told apart from a
    // missing file.
    fs::create_symlink("loop.dat", dir.File("loop.dat"));
    fs::create_symlink("pong.dat", dir.File("ping.dat"));
    fs::create_symlink("ping.dat", dir.File("pong.dat"));
    ASSERT_EQ(mkfifo(dir.File("pipe.dat").c_str(), 0644), 0);

    struct Case {
        std::string name;
        bool refused;
        bool missing;
        std::string reason;
    };
    // missing is set only where nothing is there to read: a dangling link and a path through a
    // plain file count as missing, while a folder, a link loop or a pipe is there but refused with
    // its own reason.
    const std::vector<Case> table{
        {"file.dat", false, false, ""},
        {"missing.dat", true, true, "no such file"},
        {"dangling.dat", true, true, "no such file"},
        {"missing-folder/weapon.dat", true, true, "no such file"},
        {"file.dat/weapon.dat", true, true, "no such file"},
        {"folder.dat", true, false, "is a folder, not a file"},
        {"folderlink.dat", true, false, "is a folder, not a file"},
        {"loop.dat", true, false, "too many levels of symbolic links"},
        {"ping.dat", true, false, "too many levels of symbolic links"},
        {"pipe.dat", true, false, "not a regular file"},
    };
    for (const Case& c : table) {
        const std::optional<ReadRefusal> refusal = WhyUnreadable(dir.File(c.name));
        ASSERT_EQ(refusal.has_value(), c.refused) << c.name;
        if (!refusal)
            continue;
        EXPECT_EQ(refusal->missing, c.missing) << c.name;
        EXPECT_EQ(refusal->reason, c.reason) << c.name;
    }
}

// The system's own files say they have size 0 but hold text.
TEST(ReadWholeFile, ReadsAFileWhoseSizeSaysNothingToItsEnd) {
    // Each expected text is the same file read through a stream, so ReadWholeFile has to read on
    // to the end of the data instead of stopping at the reported size.
    for (const char* path : {"/proc/version", "/proc/self/cmdline", "/proc/self/environ"}) {
        std::ifstream in(path, std::ios::binary);
        const std::string expected{std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>()};
        ASSERT_FALSE(expected.empty()) << path;
        ASSERT_EQ(fs::file_size(path), 0u) << path;
        EXPECT_EQ(ReadWholeFile(path), expected) << path;
    }
}

TEST(SetNotReadOnly, AddsOnlyTheOwnersWriteBit) {
    TempDir dir;
    const std::string path = dir.File("weapon.dat");
    WriteBytes(path, "x");
    using P = fs::perms;
    // Each pair is the bits before and after: only owner_write is added, so set_gid and the group
    // and others bits stay, no bits at all become owner_write alone, and a file that already has
    // owner_write is left as it was.
    const std::vector<std::pair<P, P>> table{
        {P::owner_read | P::group_read | P::others_read,
         P::owner_read | P::owner_write | P::group_read | P::others_read},
        {P::owner_read | P::others_read | P::set_gid,
         P::owner_read | P::owner_write | P::others_read | P::set_gid},
        {P::none, P::owner_write},
        {P::owner_read | P::owner_write | P::group_exec,
         P::owner_read | P::owner_write | P::group_exec},
    };
    for (const auto& [before, after] : table) {
        fs::permissions(path, before, fs::perm_options::replace);
        // Read-only here means the owner's write bit is clear, whatever the other bits say.
        EXPECT_EQ(IsReadOnly(path), (before & P::owner_write) == P::none);
        SetNotReadOnly(path);
        EXPECT_EQ(fs::status(path).permissions(), after);
        EXPECT_FALSE(IsReadOnly(path));
    }
}

TEST(SetNotReadOnly, DoesNothingForAMissingFile) {
    TempDir dir;
    EXPECT_FALSE(IsReadOnly(dir.File("missing.dat")));
    // A missing path is not read-only; SetNotReadOnly neither throws nor creates it.
    EXPECT_NO_THROW(SetNotReadOnly(dir.File("missing.dat")));
    EXPECT_FALSE(fs::exists(dir.File("missing.dat")));
}

TEST(SetNotReadOnly, LeavesAFolderAsItWas) {
    TempDir dir;
    const std::string folder = dir.File("weapon.dat");
    fs::create_directory(folder);
    const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read;
    fs::permissions(folder, readOnly, fs::perm_options::replace);
    // A folder keeps its bits, and a save aimed at the folder fails without changing them either.
    SetNotReadOnly(folder);
    EXPECT_EQ(fs::status(folder).permissions(), readOnly);
    WeaponDocument document;
    EXPECT_FALSE(document.DoSave(folder));
    EXPECT_EQ(fs::status(folder).permissions(), readOnly);
}

// Names that a conversion through text would change or read otherwise: a
// byte that is not UTF-8, a leading ":" (a resource path to Qt), a blank, a
// line break and a leading "-". Each is tested, read, written and loaded as
// exactly that file, with no other file appearing beside it.
class AwkwardNames : public testing::TestWithParam<std::string> {
protected:
    // Saves the working folder, then moves into the temporary one so each name is used relative to
    // it; the ":" folder is made first so that ":/weapon.dat" is a real path.
    AwkwardNames() {
        EXPECT_TRUE(getcwd(previous_, sizeof previous_));
        fs::create_directory(dir_.File(":"));
        // Relative names, as a user in that folder gives them.
        EXPECT_EQ(chdir(dir_.Path().c_str()), 0);
    }
    // Moves back before the members are destroyed, so TempDir removes a folder the process is no
    // longer in.
    ~AwkwardNames() override { EXPECT_EQ(chdir(previous_), 0); }

    // Every entry under the temporary folder, relative and sorted, so a stray temporary or a file
    // under another name shows up.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(dir_.Path()))
            names.push_back(fs::relative(entry.path(), dir_.Path()).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::vector<std::string> Expected() const {
        // The ":" folder is always present and the parameter's file is the only other entry; for
        // ":/weapon.dat" the recursive listing gives ":" and ":/weapon.dat".
        std::vector<std::string> names{":", GetParam()};
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir dir_;
    char previous_[4096] = {};
};

TEST_P(AwkwardNames, NameExactlyTheirFile) {
    const std::string& name = GetParam();
    // One weapon record, written with CR LF; WeaponLines gives it back without the break.
    const std::string record = "A INSTANT_HIT 75.0 1 1000 30 19 -1.0 -1.0 -1.0 -1.0 0.63 -0.04 "
                               "0.10 WEAPON_AK_body null 12 14 12 0 171 64";
    WriteBytes(name, record + "\r\n");
    EXPECT_TRUE(FileExists(name));
    EXPECT_EQ(ReadWholeFile(name), record + "\r\n");

    WriteWholeFile(name, "new");
    EXPECT_EQ(ReadBytes(name), "new");
    EXPECT_EQ(Entries(), Expected());

    WeaponDocument document;
    WriteBytes(name, record + "\r\n");
    ASSERT_EQ(document.Load(name), LoadOutcome::Loaded);
    EXPECT_EQ(document.WeaponLines(), LineList{record});
    // With only owner_read left, DoSave has to lift the read-only state and still write, and the
    // reload has to find the same record.
    fs::permissions(name, fs::perms::owner_read, fs::perm_options::replace);
    ASSERT_TRUE(IsReadOnly(name));
    EXPECT_TRUE(document.DoSave(name));
    EXPECT_FALSE(IsReadOnly(name));
    WeaponDocument reloaded;
    ASSERT_EQ(reloaded.Load(name), LoadOutcome::Loaded);
    EXPECT_EQ(reloaded.WeaponLines(), LineList{record});
    EXPECT_EQ(Entries(), Expected());
}

// The instance names, in the same order as the values below, picked by info.index.
const char* const AwkwardNameKinds[] = {"Latin1Byte", "LeadingColon", "Blank", "LineBreak",
                                        "LeadingMinus"};

INSTANTIATE_TEST_SUITE_P(Names, AwkwardNames,
                         testing::Values("weap\xE9.dat", ":/weapon.dat", "weapon 1.dat",
                                         "weap\non.dat", "-weapon.dat"),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return std::string(AwkwardNameKinds[info.index]);
                         });

// As root the process may give a replaced file back its owner and group.
TEST(WriteWholeFile, KeepsOwnerAndGroup) {
    // Handing a file to another owner takes root; anyone else skips.
    if (geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another owner";
    TempDir dir;
    const std::string path = dir.File("weapon.dat");
    WriteBytes(path, "old");
    ASSERT_EQ(chown(path.c_str(), 4321, 4322), 0);
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    WriteWholeFile(path, "new");
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 4321u);
    EXPECT_EQ(status.st_gid, 4322u);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadBytes(path), "new");
}

TEST(WriteWholeFile, WritesAHardLinkedFileForAllItsNames) {
    TempDir dir;
    const std::string path = dir.File("weapon.dat");
    WriteBytes(path, "old content");
    fs::create_hard_link(path, dir.File("backup.dat"));
    // The inode number tells whether the path still names the same file after the write.
    const auto inode = [](const std::string& file) {
        struct stat status {};
        stat(file.c_str(), &status);
        return status.st_ino;
    };
    const ino_t before = inode(path);
    const FileVersion written = WriteWholeFile(path, "new");
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_EQ(ReadBytes(dir.File("backup.dat")), "new");
    // Same inode and still two links, so backup.dat sees the new bytes too; the returned version
    // equals what VersionOf reads from the path.
    EXPECT_EQ(inode(path), before);
    EXPECT_EQ(fs::hard_link_count(path), 2u);
    EXPECT_EQ(written, VersionOf(path));
}

} // namespace
