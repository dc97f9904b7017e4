// Load and save of a 100,000-weapon file against plain read-and-split and
// write-and-sync baselines, and an edit of the document with its history
// against a bare rewrite of the line. Prints the ratios and the memory of a
// 1,000-step history after the runs.

#include "fileservices.h"
#include "medianreporter.h"
#include "rowfilter.h"
#include "syncfile.h"
#include "syntheticfile.h"
#include "tokenizer.h"
#include "weapondocument.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <vector>

namespace {

const int Weapons = bench::Weapons();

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

void Load(weapondata::WeaponDocument& document) {
    document.Load(SourcePath());
}

// The write-back of the weapon on the last line, which a lookup in line order
// reaches last, with its Speed alternating between two values.
weapondata::RecordEdit LastWeaponEdit(const weapondata::LineList& lines, bool even) {
    const std::string& line = lines[lines.Count() - 1];
    weapondata::RecordEdit edit{
        weapondata::GetToken(line, weapondata::Identifier),
        {},
        weapondata::FireTypeIndexOf(weapondata::TokenView(line, weapondata::FireType)),
        std::nullopt};
    for (const weapondata::RecordField& field : weapondata::RecordFields)
        edit.texts[static_cast<std::size_t>(field.field - 1)] =
            weapondata::GetToken(line, field.field);
    edit.texts[weapondata::Speed - 1] = even ? "2.5" : "3.5";
    return edit;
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

// The write-back as a bare rewrite of the line, without history or
// listeners: look the line up, rebuild it, put it back.
void BaselineRewriteLine(benchmark::State& state) {
    weapondata::WeaponDocument document;
    Load(document);
    weapondata::LineList lines = document.WeaponLines();
    bool even = false;
    for (auto _ : state) {
        even = !even;
        const weapondata::RecordEdit edit = LastWeaponEdit(lines, even);
        int index = 0;
        while (weapondata::TokenView(lines[index], weapondata::Identifier) != edit.identifier)
            ++index;
        lines.Put(index, weapondata::RebuildRecord(lines[index], edit));
        benchmark::DoNotOptimize(lines.AsVector().data());
    }
}

// The same edit through the document: one step of its history each time.
void DocumentEdit(benchmark::State& state) {
    weapondata::WeaponDocument document;
    Load(document);
    int heard = 0;
    document.AddListener([&heard](const weapondata::DocumentChange&) { ++heard; });
    bool even = false;
    for (auto _ : state) {
        even = !even;
        document.PutRecord(LastWeaponEdit(document.WeaponLines(), even));
    }
    if (heard == 0)
        state.SkipWithError("no edit was made");
}

void BaselineWriteAndSync(benchmark::State& state) {
    weapondata::WeaponDocument document;
    Load(document);
    const std::string bytes = weapondata::ReadWholeFile(SourcePath());
    const std::string target = (WorkFolder() / "baseline.dat").string();
    for (auto _ : state) {
        std::filesystem::remove(target);
        bench::WriteAndSync(target, bytes);
    }
}

void DocumentSave(benchmark::State& state) {
    weapondata::WeaponDocument document;
    Load(document);
    const std::string target = (WorkFolder() / "saved.dat").string();
    for (auto _ : state) {
        if (!document.DoSave(target))
            state.SkipWithError("save failed");
    }
}

// The grid's filter over every line: a field's text, numbers by value and
// alternatives of words, as a balancing query types them.
void FieldFilter(benchmark::State& state) {
    weapondata::WeaponDocument document;
    Load(document);
    const weapondata::RowFilter filter(
        "FireType:instant Damage>=19 Reload<=1200 Range=75.0 Flags>100 W1|W2|W3|W4|W5");
    int kept = 0;
    for (auto _ : state) {
        kept = 0;
        for (const std::string& line : document.WeaponLines())
            kept += filter.Accepts(line) ? 1 : 0;
        benchmark::DoNotOptimize(kept);
    }
    if (bench::SmokeWeapons() == 0 && (kept == 0 || kept == Weapons))
        state.SkipWithError("the filter should keep some lines, not all");
    state.counters["kept"] = kept;
}

BENCHMARK(BaselineReadAndSplit)->Unit(benchmark::kMillisecond)->Apply(bench::FiveSeconds);
BENCHMARK(DocumentLoad)->Unit(benchmark::kMillisecond)->Apply(bench::FiveSeconds);
BENCHMARK(BaselineRewriteLine)->Unit(benchmark::kMicrosecond)->Apply(bench::FiveSeconds);
BENCHMARK(DocumentEdit)->Unit(benchmark::kMicrosecond)->Apply(bench::FiveSeconds);
BENCHMARK(BaselineWriteAndSync)->Unit(benchmark::kMillisecond)->Apply(bench::FiveSeconds);
BENCHMARK(DocumentSave)->Unit(benchmark::kMillisecond)->Apply(bench::FiveSeconds);
BENCHMARK(FieldFilter)->Unit(benchmark::kMillisecond)->Apply(bench::FiveSeconds);

// The heap the document holds more after 1,000 edits than after its load,
// in bytes.
std::size_t HistoryMemory() {
    weapondata::WeaponDocument document;
    Load(document);
    const std::size_t before = mallinfo2().uordblks;
    for (int step = 0; step < 1000; ++step)
        document.PutRecord(LastWeaponEdit(document.WeaponLines(), step % 2 == 0));
    const std::size_t after = mallinfo2().uordblks;
    return after > before ? after - before : 0;
}

// What the history holds after one step that sets 18 fields of every line
// at once, as Scale by over that many columns does, against the file's size.
double WideStepMemoryRatio() {
    weapondata::WeaponDocument document;
    Load(document);
    std::vector<weapondata::FieldAssignment> assignments;
    const int lines = document.WeaponLines().Count();
    assignments.reserve(static_cast<std::size_t>(lines) * 20);
    for (int index = 0; index < lines; ++index) {
        for (const weapondata::RecordField& field : weapondata::RecordFields) {
            if (field.field == weapondata::Identifier || field.field == weapondata::FireType ||
                field.field == weapondata::Animation1 || field.field == weapondata::Animation2)
                continue;
            // A value of the field's kind that differs from the line's.
            const std::string text = weapondata::GetToken(document.WeaponLines()[index], field.field);
            const std::string changed = field.kind == weapondata::ValueKind::Decimal
                                            ? "9" + text.substr(text.find_first_not_of('-'))
                                            : std::to_string(index % 7 + 1);
            assignments.push_back({index, field.field, changed});
        }
    }
    if (document.SetFields(assignments) != weapondata::EditOutcome::Changed)
        return -1;
    const auto file = static_cast<double>(std::filesystem::file_size(SourcePath()));
    return static_cast<double>(document.HistoryBytes()) / file;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("load ratio", "DocumentLoad", "BaselineReadAndSplit", 3);
    reporter.PrintRatio("save ratio", "DocumentSave", "BaselineWriteAndSync", 2);
    reporter.PrintRatio("edit with history / bare rewrite", "DocumentEdit", "BaselineRewriteLine",
                        1.2);
    if (const auto filter = reporter.medians.find("FieldFilter"); filter != reporter.medians.end())
        std::printf("field filter over 100,000 lines: %.1f ms (goal: at most 100 ms)\n",
                    filter->second);
    std::printf("memory of a 1,000-step history: %.1f KiB (goal: under 2048 KiB)\n",
                static_cast<double>(HistoryMemory()) / 1024.0);
    const double wide = WideStepMemoryRatio();
    std::printf("history of one step of 18 fields on every line: %.2f times the file (goal: at "
                "most 2)\n",
                wide);
    if (wide < 0)
        return 1;
    std::filesystem::remove_all(WorkFolder());
    benchmark::Shutdown();
    return reporter.failed ? 1 : 0;
}
