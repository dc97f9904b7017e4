// Load and save of a 100,000-weapon file against plain read-and-split and
// write-and-sync baselines. Prints the two ratios after the runs.

#include "fileservices.h"
#include "medianreporter.h"
#include "syncfile.h"
#include "syntheticfile.h"
#include "weapondocument.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

constexpr int Weapons = 100000;

const std::filesystem::path& WorkFolder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / "armorist-bench";
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

const std::string& SourcePath() {
    static const std::string path = [] {
        const std::string file = (WorkFolder() / "weapon.dat").string();
        std::ofstream(file, std::ios::binary) << bench::SyntheticWeaponFile(Weapons);
        return file;
    }();
    return path;
}

weapondata::WeaponDocument LoadedDocument() {
    weapondata::WeaponDocument document;
    document.Load(SourcePath());
    document.ListIdentifiers();
    return document;
}

void BaselineReadAndSplit(benchmark::State& state) {
    for (auto _ : state) {
        std::ifstream in(SourcePath(), std::ios::binary);
        std::string text(std::filesystem::file_size(SourcePath()), '\0');
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            lines.emplace_back(text, start, end - start);
            start = end + 1;
        }
        benchmark::DoNotOptimize(lines.data());
    }
}

void DocumentLoad(benchmark::State& state) {
    for (auto _ : state) {
        weapondata::WeaponDocument document;
        document.Load(SourcePath());
        auto identifiers = document.ListIdentifiers();
        benchmark::DoNotOptimize(identifiers.data());
    }
}

void BaselineWriteAndSync(benchmark::State& state) {
    const weapondata::WeaponDocument document = LoadedDocument();
    const std::string bytes = weapondata::ReadWholeFile(SourcePath());
    const std::string target = (WorkFolder() / "baseline.dat").string();
    for (auto _ : state) {
        std::filesystem::remove(target);
        bench::WriteAndSync(target, bytes);
    }
}

void DocumentSave(benchmark::State& state) {
    weapondata::WeaponDocument document = LoadedDocument();
    const std::string target = (WorkFolder() / "saved.dat").string();
    for (auto _ : state) {
        if (!document.DoSave(target))
            state.SkipWithError("save failed");
    }
}

BENCHMARK(BaselineReadAndSplit)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5);
BENCHMARK(DocumentLoad)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5);
BENCHMARK(BaselineWriteAndSync)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5);
BENCHMARK(DocumentSave)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("load ratio", "DocumentLoad", "BaselineReadAndSplit", 3);
    reporter.PrintRatio("save ratio", "DocumentSave", "BaselineWriteAndSync", 2);
    std::filesystem::remove_all(WorkFolder());
    benchmark::Shutdown();
}
