// Loads any bytes as a weapon file; a file that loads must survive listing,
// saving and loading again with its record lines unchanged.

#include "fuzzcheck.h"
#include "weapondocument.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One folder for the whole run, removed when the fuzzer exits normally. It is
// never destroyed, so the exit handler can still use it.
const fs::path& WorkFolder() {
    static const fs::path* const folder = [] {
        std::random_device random;
        auto* path =
            new fs::path(fs::temp_directory_path() /
                         ("armorist-fuzz-" + std::to_string(random()) + std::to_string(random())));
        fs::create_directories(*path);
        return path;
    }();
    return *folder;
}

void WriteInput(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    FUZZ_CHECK(out.good());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    WorkFolder();
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(WorkFolder(), ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string input = (WorkFolder() / "input.dat").string();
    static const std::string saved = (WorkFolder() / "saved.dat").string();
    WriteInput(input, data, size);

    weapondata::WeaponDocument first;
    if (first.Load(input) != weapondata::LoadOutcome::Loaded)
        return 0;
    const std::vector<std::string> identifiers = first.ListIdentifiers();
    FUZZ_CHECK(first.DoSave(saved));

    weapondata::WeaponDocument second;
    FUZZ_CHECK(second.Load(saved) == weapondata::LoadOutcome::Loaded);
    FUZZ_CHECK(second.ListIdentifiers() == identifiers);
    FUZZ_CHECK(second.WeaponLines() == first.WeaponLines());
    return 0;
}
