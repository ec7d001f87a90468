#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace benchmark {
class State;
}
namespace platform {
class DataWindow;
class Decimal;
class Transaction;
}  // namespace platform

class BareConnection;
class BenchShop;

// What a benchmark terminal books on the generated shop: documents of `kLines` lines, one unit
// each of `kLines` parts spread over the shop, under numbers and line times unique in a run.
class BenchDocument {
  public:
    static constexpr int kLines = 30;

    // The shop of the benchmark's engine (argument 0 SQLite, 1 PostgreSQL); nullptr, and the
    // benchmark skipped with the reason, when it cannot be made.
    static BenchShop* shopFor(benchmark::State& state);
    // `sqlca` (re)connected to that shop; false, and the benchmark skipped, when it cannot be.
    static bool connect(benchmark::State& state, platform::Transaction& sqlca);
    // A bare connection to that shop, for baselines; nullptr, and the benchmark skipped, when
    // it cannot be opened.
    static std::unique_ptr<BareConnection> bareFor(benchmark::State& state);

    // A terminal number not given out before in this run.
    static int newTerminal();
    // Terminal, then a running number.
    static QString number(int terminal, int document);
    static QString lineTime(int terminal, int document, int line);
    static QString partCode(int line);

    // Fills the line list `dw_2` with the document's lines, each of amount `je`.
    static void compose(platform::DataWindow& dw_2, int terminal, int document,
                        const platform::Decimal& je);

    // Times `book` once per iteration on a new terminal, after `compose` has made its next
    // document untimed; stops the benchmark with an error at the first booking that fails.
    static void timeBookings(benchmark::State& state,
                             const std::function<void(int terminal, int document)>& compose,
                             const std::function<bool()>& book);
};
