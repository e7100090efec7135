// Runs every registered benchmark, then prints each one beside its baseline.
// A benchmark named "X_Baseline" is the baseline of the benchmark named "X" (arguments included,
// e.g. "Frame/2000" pairs with "Frame_Baseline/2000").
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            // Single runs, and the mean and median of repetitions (a spread has no ratio).
            if (run.error_occurred || run.aggregate_name == "stddev" || run.aggregate_name == "cv")
                continue;
            Times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }
    std::map<std::string, double> Times;
};

std::string BaselineNameOf(const std::string& name) {
    auto slash = name.find('/');
    std::string head = name.substr(0, slash);
    std::string tail = slash == std::string::npos ? "" : name.substr(slash);
    return head + "_Baseline" + tail;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n%-48s %14s %14s %9s\n", "benchmark", "time", "baseline", "ratio");
    for (const auto& [name, time] : reporter.Times) {
        auto base = reporter.Times.find(BaselineNameOf(name));
        if (base == reporter.Times.end() || base->second <= 0)
            continue;
        std::printf("%-48s %14.1f %14.1f %8.2fx\n", name.c_str(), time, base->second, time / base->second);
    }
    return 0;
}
