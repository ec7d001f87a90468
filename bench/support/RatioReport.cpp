#include "RatioReport.h"

#include <unistd.h>
#include <algorithm>
#include <cstdio>

namespace {

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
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
        std::printf("ratio %s / %s = %.2f", pair.measured.c_str(), pair.baseline.c_str(), ratio);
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

void RatioReport::runAll(std::vector<Pair> pairs) {
    RatioReport report(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&report);
}
