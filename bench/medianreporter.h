#pragma once

// A console reporter that also keeps the median real time of every benchmark
// run with repetitions, so a program can print ratios taken in one run.

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

namespace bench {

class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // By benchmark name, in the benchmark's time unit.
    std::map<std::string, double> medians;
};

} // namespace bench
