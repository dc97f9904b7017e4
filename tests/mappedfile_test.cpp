#include "fileerrors.h"
#include "mappedfile.h"
#include "tempdir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>

using namespace weapondata;

namespace {

TEST(MappedFile, HoldsEveryByteOfTheFile) {
    testsupport::TempDir dir;
    std::string bytes;
    for (int value = 0; value < 256; ++value)
        bytes += static_cast<char>(value);
    bytes += std::string(100000, 'x') + "\r\nend";
    testsupport::WriteBytes(dir.File("t\xE9.dat"), bytes);
    MappedFile file(dir.File("t\xE9.dat"));
    EXPECT_EQ(file.Text(), bytes);

    // Moved, the content goes along.
    const MappedFile moved(std::move(file));
    EXPECT_EQ(moved.Text(), bytes);
    EXPECT_EQ(file.Text(), "");
}

TEST(MappedFile, BytesLetGoOfOrBroughtInReadTheSame) {
    testsupport::TempDir dir;
    std::string bytes;
    for (int i = 0; i < 300000; ++i)
        bytes += static_cast<char>('a' + i % 26);
    testsupport::WriteBytes(dir.File("t.dat"), bytes);
    const MappedFile file(dir.File("t.dat"));
    file.BringIn(0, 100000);
    EXPECT_EQ(file.Text().substr(0, 200000), bytes.substr(0, 200000));
    file.LetGoBefore(200000);
    file.BringIn(199999, 1 << 20); // past the end
    EXPECT_EQ(file.Text(), bytes);
    file.LetGoBefore(bytes.size() + 4096);
    file.BringIn(bytes.size() + 4096, 10);
    EXPECT_EQ(file.Text(), bytes);
}

TEST(MappedFile, AnEmptyFileIsEmptyText) {
    testsupport::TempDir dir;
    testsupport::WriteBytes(dir.File("empty.dat"), "");
    EXPECT_EQ(MappedFile(dir.File("empty.dat")).Text(), "");
}

// The system's own files say they have size 0 but hold text; moved, the
// text goes along.
TEST(MappedFile, ReadsAFileWhoseSizeSaysNothingToItsEnd) {
    for (const char* path : {"/proc/version", "/proc/self/cmdline", "/proc/self/environ"}) {
        std::ifstream in(path, std::ios::binary);
        const std::string expected{std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>()};
        ASSERT_FALSE(expected.empty()) << path;
        ASSERT_EQ(std::filesystem::file_size(path), 0u) << path;
        MappedFile file(path);
        EXPECT_EQ(file.Text(), expected) << path;
        const MappedFile moved(std::move(file));
        EXPECT_EQ(moved.Text(), expected) << path;
    }
}

TEST(MappedFile, RefusesWhatIsNoRegularFile) {
    testsupport::TempDir dir;
    ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
    // Neither a missing file, a folder, a device nor a FIFO (which must not
    // wait for a writer).
    for (const std::string& path :
         {dir.File("missing.dat"), dir.Path().string(), std::string("/dev/null"), dir.File("fifo")})
        EXPECT_THROW(MappedFile{path}, FileOpenError) << path;
}

// Another program cuts the file short while it is mapped: reading past the
// new end ends the process with a message, not with SIGBUS.
TEST(MappedFileDeathTest, AFileShortenedWhileMappedEndsTheProgramCleanly) {
    testsupport::TempDir dir;
    const std::string path = dir.File("weapon.dat");
    testsupport::WriteBytes(path, std::string(1 << 20, 'x'));
    EXPECT_EXIT(
        {
            EndCleanlyWhenAMappedFileShrinks("armorist-check");
            const MappedFile file(path);
            std::filesystem::resize_file(path, 0);
            volatile char last = file.Text().back();
            (void)last;
        },
        testing::ExitedWithCode(2), "^armorist-check: " + path + " changed while it was read\n$");
}

} // namespace
