#include "fileerrors.h"
#include "fileservices.h"
#include "tempdir.h"

#include <filesystem>
#include <gtest/gtest.h>

#if defined(__unix__)
#include <sys/stat.h>
#endif

using namespace weapondata;
using testsupport::ReadBytes;
using testsupport::TempDir;
using testsupport::WriteBytes;
namespace fs = std::filesystem;

namespace {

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
    const std::string bytes("\xEF\xBB\xBF\r\n\0\xFF\x80 \t", 10);
    WriteBytes(dir.File("bytes.dat"), bytes);
    EXPECT_EQ(ReadWholeFile(dir.File("bytes.dat")), bytes);
}

#if defined(__unix__)
TEST(ReadWholeFile, RefusesAPipeInsteadOfWaitingForAWriter) {
    TempDir dir;
    const std::string fifo = dir.File("pipe.dat");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_TRUE(FileExists(fifo));
    EXPECT_THROW(ReadWholeFile(fifo), FileOpenError);
}
#endif

TEST(WriteWholeFile, ReplacesContentAndLeavesNoTemporaryFile) {
    TempDir dir;
    const std::string path = dir.File("weapon.dat");
    WriteBytes(path, "old content that is longer");
    WriteWholeFile(path, "new");
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

TEST(WriteWholeFile, WritesThroughASymbolicLinkAndKeepsTheLink) {
    TempDir dir;
    fs::create_directory(dir.File("real"));
    const std::string target = dir.File("real/weapon.dat");
    WriteBytes(target, "old");
    fs::create_symlink(target, dir.File("link.dat"));
    WriteWholeFile(dir.File("link.dat"), "new");
    EXPECT_TRUE(fs::is_symlink(dir.File("link.dat")));
    EXPECT_EQ(ReadBytes(target), "new");
}

TEST(WriteWholeFile, KeepsThePermissionBits) {
    TempDir dir;
    const std::string path = dir.File("weapon.dat");
    WriteBytes(path, "old");
    const auto bits =
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::set_gid;
    fs::permissions(path, bits, fs::perm_options::replace);
    WriteWholeFile(path, "new");
    EXPECT_EQ(fs::status(path).permissions(), bits);
}

TEST(WriteWholeFile, FailsForPathsThatFailForEveryoneAndKeepsWhatWasThere) {
    TempDir dir;
    WriteBytes(dir.File("plain"), "kept");
    fs::create_directory(dir.File("folder.dat"));
    for (const std::string& path :
         {dir.File("missing/weapon.dat"), dir.File("plain/weapon.dat"), dir.File("folder.dat")})
        EXPECT_THROW(WriteWholeFile(path, "new"), FileWriteError) << path;
    EXPECT_EQ(ReadBytes(dir.File("plain")), "kept");
    EXPECT_TRUE(fs::is_directory(dir.File("folder.dat")));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 2);
}

TEST(SetNotReadOnly, AddsOnlyTheOwnersWriteBit) {
    TempDir dir;
    const std::string path = dir.File("weapon.dat");
    WriteBytes(path, "x");
    using P = fs::perms;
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
        EXPECT_EQ(IsReadOnly(path), (before & P::owner_write) == P::none);
        SetNotReadOnly(path);
        EXPECT_EQ(fs::status(path).permissions(), after);
        EXPECT_FALSE(IsReadOnly(path));
    }
}

TEST(SetNotReadOnly, DoesNothingForAMissingFile) {
    TempDir dir;
    EXPECT_FALSE(IsReadOnly(dir.File("missing.dat")));
    EXPECT_NO_THROW(SetNotReadOnly(dir.File("missing.dat")));
    EXPECT_FALSE(fs::exists(dir.File("missing.dat")));
}

} // namespace
