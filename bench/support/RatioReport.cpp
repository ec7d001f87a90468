#include "RatioReport.h"

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// How far the repetitions lie apart: (slowest - fastest) / median.
double spread(const std::vector<double>& values) {
    const auto [fastest, slowest] = std::minmax_element(values.begin(), values.end());
    return (*slowest - *fastest) / median(values);
}

}  // namespace

RatioReport::RatioReport(std::vector<Pair> pairs)
    : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular),
      pairs_(std::move(pairs)) {}

void RatioReport::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (!run.error_occurred && run.iterations > 0 && run.run_type == Run::RT_Iteration)
            seconds_[run.benchmark_name()].push_back(run.real_accumulated_time /
                                                     double(run.iterations));
    }
}

void RatioReport::Finalize() {
    ConsoleReporter::Finalize();
    for (const Pair& pair : pairs_) {
        const auto measured = seconds_.find(pair.measured);
        const auto baseline = seconds_.find(pair.baseline);
        if (measured == seconds_.end() || baseline == seconds_.end())
            continue;
        const double measuredSeconds = median(measured->second);
        const double baselineSeconds = median(baseline->second);
        if (baselineSeconds <= 0)
            continue;
        const double ratio = measuredSeconds / baselineSeconds;
        std::printf("ratio %s / %s = %.2f [medians of %zu / %zu, spread %.0f%% / %.0f%%]",
                    pair.measured.c_str(), pair.baseline.c_str(), ratio, measured->second.size(),
                    baseline->second.size(), spread(measured->second) * 100,
                    spread(baseline->second) * 100);
        if (pair.target > 0)
            std::printf(" (target <= %.2f) %s", pair.target,
                        ratio <= pair.target ? "ok" : "MISSED");
        if (pair.limit > 0)
            std::printf("; %.2f ms (limit < %.0f ms) %s", measuredSeconds * 1e3, pair.limit * 1e3,
                        measuredSeconds < pair.limit ? "ok" : "MISSED");
        std::printf("\n");
    }
    std::fflush(stdout);
}

void RatioReport::initializeInterleaved(int argc, char** argv) {
    static char interleaved[] = "--benchmark_enable_random_interleaving=true";
    static char repetitions[] = "--benchmark_repetitions=5";
    std::vector<char*> arguments(argv, argv + argc);
    const auto given = [&](const char* option) {
        return std::any_of(argv, argv + argc, [option](const char* argument) {
            return std::strstr(argument, option) != nullptr;
        });
    };
    if (!given("--benchmark_enable_random_interleaving"))
        arguments.push_back(interleaved);
    if (!given("--benchmark_repetitions"))
        arguments.push_back(repetitions);
    int count = int(arguments.size());
    benchmark::Initialize(&count, arguments.data());
}

void RatioReport::runAll(std::vector<Pair> pairs) {
    RatioReport report(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&report);
}
