#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// The console report, followed by one line per pair of benchmarks run: the time of a piece of
// the program divided by the time of its baseline (each the median of its repetitions, with how
// far the repetitions lie apart), beside the target the ratio must meet and, where the work has
// one, the time it must stay under.
//
//     ratio BM_TreeFill / BM_TreeFillBareSelect = 1.62 [medians of 5 / 5, spread 12% / 9%]
//         (target <= 2.00) ok
class RatioReport : public benchmark::ConsoleReporter {
  public:
    struct Pair {
        std::string measured;
        std::string baseline;
        // The ratio's target; 0 for none.
        double target = 0;
        // The time per iteration the measured work must stay under, in seconds; 0 for none.
        double limit = 0;
    };

    // Coloured only on a terminal, so the lines can be read by a script.
    explicit RatioReport(std::vector<Pair> pairs);

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

    // benchmark::Initialize, with five repetitions taking turns in random order unless the
    // command line chooses its own, so that a busy machine slows each side of a pair alike.
    static void initializeInterleaved(int argc, char** argv);
    // Runs the benchmarks the command line selects and prints the ratios of `pairs`.
    static void runAll(std::vector<Pair> pairs);

  private:
    std::vector<Pair> pairs_;
    // Seconds per iteration of each repetition, by run name (arguments included,
    // "BM_X/postgresql:1").
    std::map<std::string, std::vector<double>> seconds_;
};
