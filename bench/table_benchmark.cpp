// armorist-table's export and import of a 100,000-weapon table, as CSV and
// as an OpenDocument spreadsheet, beside the library's load plus save of the
// same table, measured in one run. Export and import run as the command runs
// them, files included. Their goals are set against LibreOffice, as whole
// processes: scripts/spreadsheet-speed.sh.

#include "medianreporter.h"
#include "syntheticfile.h"
#include "tablecommand.h"
#include "weapondocument.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <sstream>

namespace {

// Read once at start-up: 100,000 weapons, or N in a smoke run.
const int Weapons = bench::Weapons();

// A folder of its own, removed at the end of main.
std::string PathOf(const char* name) {
    // The folder is computed once but created on every call, so a path stays usable even after the
    // folder has been removed.
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "armorist-table-bench";
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

const std::string& TablePath() {
    // The static initializer writes the table only on the first call. A failed write is only
    // reported, so it surfaces later as failed loads or commands.
    static const std::string path = [] {
        const std::string file = PathOf("weapon.dat");
        if (!bench::WriteSyntheticWeaponFile(file, Weapons))
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
        return file;
    }();
    return path;
}

void RunCommand(benchmark::State& state, const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    // Any result other than Done marks the benchmark as failed with the command's error text, and
    // main then exits with 1.
    if (weapontable::RunTableCommand(arguments, out, err) != weapontable::Done)
        state.SkipWithError(err.str().c_str());
}

const std::string& CsvPath() {
    // Exported once on first use. The result is not checked, so a failed export shows only when
    // the import command fails. The ODS export below differs only in the output file's name.
    static const std::string path = [] {
        const std::string file = PathOf("weapons.csv");
        std::ostringstream out;
        std::ostringstream err;
        weapontable::RunTableCommand({"export", TablePath(), "-o", file}, out, err);
        return file;
    }();
    return path;
}

const std::string& OdsPath() {
    static const std::string path = [] {
        const std::string file = PathOf("weapons.ods");
        std::ostringstream out;
        std::ostringstream err;
        weapontable::RunTableCommand({"export", TablePath(), "-o", file}, out, err);
        return file;
    }();
    return path;
}

// What the editor does to open and save a table: load, list, save.
void LibraryLoadAndSave(benchmark::State& state) {
    const std::string target = PathOf("saved.dat");
    for (auto _ : state) {
        weapondata::WeaponDocument document;
        // The load outcome is not checked here, and the listing is kept from being optimized away.
        document.Load(TablePath());
        auto identifiers = document.ListIdentifiers();
        benchmark::DoNotOptimize(identifiers.data());
        if (!document.DoSave(target))
            state.SkipWithError("save failed");
    }
}

void TableExport(benchmark::State& state) {
    const std::string target = PathOf("exported.csv");
    // Each iteration overwrites the same target, so repeated runs leave one file.
    for (auto _ : state)
        RunCommand(state, {"export", TablePath(), "-o", target});
}

void TableImport(benchmark::State& state) {
    const std::string target = PathOf("imported.dat");
    // CsvPath is static, so its one-time export runs during whichever call reaches it first.
    for (auto _ : state)
        RunCommand(state, {"import", CsvPath(), "-o", target});
}

void OdsExport(benchmark::State& state) {
    const std::string target = PathOf("exported.ods");
    for (auto _ : state)
        RunCommand(state, {"export", TablePath(), "-o", target});
}

void OdsImport(benchmark::State& state) {
    const std::string target = PathOf("imported-ods.dat");
    for (auto _ : state)
        RunCommand(state, {"import", OdsPath(), "-o", target});
}

// Run in registration order, timed in milliseconds with five repetitions of at least a second
// each, or once in a smoke run.
BENCHMARK(LibraryLoadAndSave)->Unit(benchmark::kMillisecond)->Apply(bench::FiveSeconds);
BENCHMARK(TableExport)->Unit(benchmark::kMillisecond)->Apply(bench::FiveSeconds);
BENCHMARK(TableImport)->Unit(benchmark::kMillisecond)->Apply(bench::FiveSeconds);
BENCHMARK(OdsExport)->Unit(benchmark::kMillisecond)->Apply(bench::FiveSeconds);
BENCHMARK(OdsImport)->Unit(benchmark::kMillisecond)->Apply(bench::FiveSeconds);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Calling CsvPath and OdsPath here runs their exports even when a filter skipped every
    // benchmark that uses them, so the sizes always exist.
    std::printf("table %ju bytes, CSV %ju bytes, .ods %ju bytes\n",
                static_cast<std::uintmax_t>(std::filesystem::file_size(TablePath())),
                static_cast<std::uintmax_t>(std::filesystem::file_size(CsvPath())),
                static_cast<std::uintmax_t>(std::filesystem::file_size(OdsPath())));
    // Removes the whole folder; the cached paths in the statics then name files that are gone.
    std::filesystem::remove_all(std::filesystem::path(TablePath()).parent_path());
    benchmark::Shutdown();
    // The exit status is 1 when any benchmark stopped with an error.
    return reporter.failed ? 1 : 0;
}
