#pragma once

// A console reporter that also keeps the median real time of every benchmark
// run with repetitions, so a program can print ratios taken in one run.

#include "smokerun.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        failed = failed || AnyFailed(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints "LABEL: RATIO (goal: at most GOAL)" of two benchmarks' medians,
    // when both ran.
    void PrintRatio(const std::string& label, const std::string& numerator,
                    const std::string& denominator, double goal) const {
        const auto top = medians.find(numerator);
        const auto bottom = medians.find(denominator);
        if (top != medians.end() && bottom != medians.end())
            std::printf("%s: %.2f (goal: at most %g)\n", label.c_str(),
                        top->second / bottom->second, goal);
    }

    // By benchmark name, in the benchmark's time unit.
    std::map<std::string, double> medians;
    // A benchmark stopped with an error.
    bool failed = false;
};

} // namespace bench
