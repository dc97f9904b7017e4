#pragma once

// What every benchmark program shares about its size and timing. Normally
// the generated table has 100,000 weapons and each benchmark runs for its
// minimum time, repeated. With ARMORIST_BENCH_SMOKE=N in the environment the
// program makes a smoke run instead, as the test suite does: a table of N
// weapons and every benchmark once, so that a benchmark that no longer runs
// is noticed; its times mean nothing.

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <vector>

namespace bench {

constexpr int MeasuredWeapons = 100000;

// The N of ARMORIST_BENCH_SMOKE, or 0 outside a smoke run.
inline int SmokeWeapons() {
    static const int weapons = [] {
        const char* value = std::getenv("ARMORIST_BENCH_SMOKE");
        return value ? std::max(std::atoi(value), 0) : 0;
    }();
    return weapons;
}

// The weapons of the generated table.
inline int Weapons() {
    return SmokeWeapons() > 0 ? SmokeWeapons() : MeasuredWeapons;
}

// Runs a benchmark for at least minTime seconds, with the repetitions
// given; or once, without repetitions, in a smoke run.
inline void RunFor(benchmark::internal::Benchmark* benchmark, double minTime,
                   int repetitions = 0) {
    if (SmokeWeapons() > 0) {
        benchmark->Iterations(1)->Repetitions(1);
        return;
    }
    benchmark->MinTime(minTime);
    if (repetitions > 0)
        benchmark->Repetitions(repetitions);
}

// The timing of most benchmarks: five repetitions of at least a second each.
inline void FiveSeconds(benchmark::internal::Benchmark* benchmark) {
    RunFor(benchmark, 1.0, 5);
}

// Whether a benchmark among the runs stopped with an error; a program
// reports it in its exit status.
inline bool AnyFailed(const std::vector<benchmark::BenchmarkReporter::Run>& runs) {
    for (const auto& run : runs) {
        if (run.error_occurred)
            return true;
    }
    return false;
}

} // namespace bench
