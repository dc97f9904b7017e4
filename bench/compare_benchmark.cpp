// armorist-table's merge and diff of the 100,000-weapon table, with 1,000
// weapons changed on each side, against the library's loading of the same
// tables, measured in one run: merge (files included) against three loads and
// one save, diff against two loads; and a merge's 1,000 conflicts read,
// decided and opened against a load of the table without them. Prints the
// ratios after the runs.
// Peak memory is measured on the program as a process by
// scripts/compare-memory.sh.

#include "conflictedtable.h"
#include "fileservices.h"
#include "medianreporter.h"
#include "syntheticfile.h"
#include "tablecommand.h"
#include "weapondocument.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <sstream>

namespace {

const int Weapons = bench::Weapons();

// A folder of its own, removed at the end of main.
std::string PathOf(const char* name) {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "armorist-compare-bench";
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

std::string TablePath(bench::Side side) {
    const char* const names[] = {"base.dat", "ours.dat", "theirs.dat", "against.dat"};
    const std::string path = PathOf(names[static_cast<int>(side)]);
    if (!std::filesystem::exists(path) && !bench::WriteSyntheticWeaponFile(path, Weapons, side))
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return path;
}

// What the editor does to open a table: load and list.
void Load(benchmark::State& state, weapondata::WeaponDocument& document, const std::string& path) {
    if (document.Load(path) != weapondata::LoadOutcome::Loaded)
        state.SkipWithError("load failed");
    auto identifiers = document.ListIdentifiers();
    benchmark::DoNotOptimize(identifiers.data());
}

void ThreeLoadsAndASave(benchmark::State& state) {
    const std::string base = TablePath(bench::Side::Base);
    const std::string ours = TablePath(bench::Side::Ours);
    const std::string theirs = TablePath(bench::Side::Theirs);
    const std::string target = PathOf("saved.dat");
    for (auto _ : state) {
        weapondata::WeaponDocument first;
        weapondata::WeaponDocument second;
        weapondata::WeaponDocument third;
        Load(state, first, base);
        Load(state, second, ours);
        Load(state, third, theirs);
        if (!second.DoSave(target))
            state.SkipWithError("save failed");
    }
}

void TwoLoads(benchmark::State& state) {
    const std::string base = TablePath(bench::Side::Base);
    const std::string ours = TablePath(bench::Side::Ours);
    for (auto _ : state) {
        weapondata::WeaponDocument first;
        weapondata::WeaponDocument second;
        Load(state, first, base);
        Load(state, second, ours);
    }
}

void RunCommand(benchmark::State& state, const std::vector<std::string>& arguments, int expected) {
    std::ostringstream out;
    std::ostringstream err;
    if (weapontable::RunTableCommand(arguments, out, err) != expected)
        state.SkipWithError(err.str().c_str());
}

void TableMerge(benchmark::State& state) {
    const std::vector<std::string> arguments{"merge",
                                             "-o",
                                             PathOf("merged.dat"),
                                             TablePath(bench::Side::Base),
                                             TablePath(bench::Side::Ours),
                                             TablePath(bench::Side::Theirs)};
    for (auto _ : state)
        RunCommand(state, arguments, weapontable::Done);
}

void TableDiff(benchmark::State& state) {
    const std::vector<std::string> arguments{"diff", TablePath(bench::Side::Base),
                                             TablePath(bench::Side::Ours)};
    for (auto _ : state)
        RunCommand(state, arguments, weapontable::TablesDiffer);
}

// The merge of ours with the side against it: 1,000 conflicts in a table of
// 100,000 weapons, as git leaves it, and the same table with every conflict
// taken from ours, which loads.
std::string ConflictedPath() {
    const std::string path = PathOf("conflicted.dat");
    if (!std::filesystem::exists(path)) {
        std::ostringstream out;
        std::ostringstream err;
        weapontable::RunTableCommand({"merge", "-o", path, TablePath(bench::Side::Base),
                                      TablePath(bench::Side::Ours),
                                      TablePath(bench::Side::Against)},
                                     out, err);
    }
    return path;
}

std::string ResolvedPath() {
    const std::string path = PathOf("resolved.dat");
    if (!std::filesystem::exists(path)) {
        std::ostringstream out;
        std::ostringstream err;
        weapontable::RunTableCommand({"resolve", "--ours", "-o", path, ConflictedPath()}, out,
                                     err);
    }
    return path;
}

// The editor's load of the table without conflicts.
void LoadWithoutConflicts(benchmark::State& state) {
    const std::string path = ResolvedPath();
    for (auto _ : state) {
        weapondata::WeaponDocument document;
        Load(state, document, path);
    }
}

// What opening the conflicted table to resolve it takes, and opening the
// decided table: the file read, its blocks read into rows, every row
// decided, the table opened in a document with one step per decision, and
// listed.
void ResolveAndOpen(benchmark::State& state) {
    const std::string path = ConflictedPath();
    for (auto _ : state) {
        weapondata::FileVersion version;
        const std::string text = weapondata::ReadWholeFile(path, &version);
        std::optional<weaponcompare::ConflictedTable> table =
            weaponcompare::ConflictedTable::Read(text);
        if (!table || table->Rows().empty()) {
            state.SkipWithError("no conflicts to resolve");
            break;
        }
        table->DecideAll(weaponcompare::Decision::Side::Theirs);
        weapondata::WeaponDocument document;
        weaponcompare::OpenDecidedTable(*table, document, path, version, text);
        auto identifiers = document.ListIdentifiers();
        benchmark::DoNotOptimize(identifiers.data());
    }
}

BENCHMARK(LoadWithoutConflicts)->Unit(benchmark::kMillisecond)->Apply(bench::FiveSeconds);
BENCHMARK(ResolveAndOpen)->Unit(benchmark::kMillisecond)->Apply(bench::FiveSeconds);
BENCHMARK(ThreeLoadsAndASave)->Unit(benchmark::kMillisecond)->Apply(bench::FiveSeconds);
BENCHMARK(TableMerge)->Unit(benchmark::kMillisecond)->Apply(bench::FiveSeconds);
BENCHMARK(TwoLoads)->Unit(benchmark::kMillisecond)->Apply(bench::FiveSeconds);
BENCHMARK(TableDiff)->Unit(benchmark::kMillisecond)->Apply(bench::FiveSeconds);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("TableMerge / three loads and a save", "TableMerge", "ThreeLoadsAndASave",
                        3);
    reporter.PrintRatio("TableDiff / two loads", "TableDiff", "TwoLoads", 2);
    reporter.PrintRatio("Conflicts resolved and the table opened / a load without conflicts",
                        "ResolveAndOpen", "LoadWithoutConflicts", 2);
    std::filesystem::remove_all(std::filesystem::path(PathOf("base.dat")).parent_path());
    benchmark::Shutdown();
    return reporter.failed ? 1 : 0;
}
