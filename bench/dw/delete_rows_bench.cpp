#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <chrono>
#include <utility>
#include <vector>

#include "SalesLines.h"
#include "platform/dw/DataStore.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int lines = 200000;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

int storedLines(const SalesLines& sales) {
    QSqlQuery query(sales.bareConnection());
    query.exec(QStringLiteral("SELECT count(*) FROM khb"));
    return query.next() ? query.value(0).toInt() : -1;
}

// The import window's "delete old records, then save": every row deleted from the first one
// on, then the deletions written and committed.
double deleteThroughDataWindow(SalesLines& sales) {
    auto transaction = sales.connect();
    platform::DataStore list;
    list.setDefinition(SalesLines::definition());
    list.setTransObject(*transaction);
    list.retrieve();
    const Clock::time_point start = Clock::now();
    for (int n = list.rowCount(); n > 0; --n)
        list.deleteRow(1);
    const bool saved = list.update() == 1 && transaction->commit() == 0;
    const double seconds = secondsSince(start);
    return saved ? seconds : -1;
}

// The same DELETE statements by hand: one prepared statement, the keys bound row by row.
double deleteByHand(SalesLines& sales) {
    QSqlDatabase db = sales.bareConnection();
    std::vector<std::pair<QString, QString>> keys;
    QSqlQuery select(db);
    select.setForwardOnly(true);
    select.exec(QStringLiteral("SELECT zjh, xgsj FROM khb"));
    while (select.next())
        keys.emplace_back(select.value(0).toString(), select.value(1).toString());
    const Clock::time_point start = Clock::now();
    db.transaction();
    QSqlQuery remove(db);
    remove.prepare(QStringLiteral("DELETE FROM khb WHERE zjh = ? AND xgsj = ?"));
    for (const auto& [zjh, xgsj] : keys) {
        remove.bindValue(0, zjh);
        remove.bindValue(1, xgsj);
        if (!remove.exec())
            return -1;
    }
    const bool committed = db.commit();
    const double seconds = secondsSince(start);
    return committed ? seconds : -1;
}

// Each iteration deletes 200,000 lines both ways, each from a freshly filled table.
void DeleteEveryRowAndSave(benchmark::State& state) {
    static SalesLines sales;
    double window = 0;
    double byHand = 0;
    for (auto _ : state) {
        sales.fill(lines);
        const double seconds = deleteThroughDataWindow(sales);
        if (seconds < 0 || storedLines(sales) != 0) {
            state.SkipWithError("the DataWindow did not delete every line");
            return;
        }
        sales.fill(lines);
        const double bare = deleteByHand(sales);
        if (bare < 0 || storedLines(sales) != 0) {
            state.SkipWithError("the statements by hand did not delete every line");
            return;
        }
        state.SetIterationTime(seconds);
        window += seconds;
        byHand += bare;
    }
    state.counters["rows"] = lines;
    state.counters["by_hand_ms"] = byHand * 1000 / double(state.iterations());
    state.counters["ratio"] = window / byHand;
}
BENCHMARK(DeleteEveryRowAndSave)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
