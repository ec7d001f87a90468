#include <benchmark/benchmark.h>
#include "BenchApplication.h"

#include <QApplication>

#include <algorithm>
#include <cstring>
#include <vector>

#include "BenchShop.h"
#include "RatioReport.h"
#include "SqliteReader.h"
#include "platform/db/Transaction.h"
#include "platform/dw/DataStore.h"
#include "signon/globals.h"

// The income report (dw_bbb_new) on the generated shop: one month, which must cost the same
// whatever the history behind it, and every date, beside its own SELECT and the same sums run
// by the engine. PACKAGING_BENCH_PARTS sets the shop's size.
namespace {

const QString reportSelect = QStringLiteral(
    "SELECT khb.zjh, khb.xm, khb.je, khb.rq, khb.jsr FROM khb WHERE khb.rq >= ? AND khb.rq <= ?");
const QString reportSums = QStringLiteral(
    "SELECT khb.zjh, sum(khb.je) FROM khb WHERE khb.rq >= ? AND khb.rq <= ? GROUP BY khb.zjh");
const QVariantList allDates{QStringLiteral("0000/00/00"), QStringLiteral("9999/99/99")};

BenchShop& shop() {
    static BenchShop* made = [] {
        QString error;
        BenchShop* shop = BenchShop::sqlite(error);
        if (!shop)
            qFatal("bench shop: %s", qPrintable(error));
        platform::Transaction& sqlca = globals().sqlca;
        shop->configure(sqlca);
        if (sqlca.connect() != 0)
            qFatal("bench shop: %s", qPrintable(sqlca.SQLErrText));
        return shop;
    }();
    return *made;
}

QString shopFile() {
    platform::Transaction target;
    shop().configure(target);
    return target.Database;
}

// The window's retrieve with its group and grand totals computed.
void retrieveReport(benchmark::State& state, const QVariantList& period) {
    shop();
    platform::DataStore dw_1(QStringLiteral("dw_bbb_new"));
    dw_1.setTransObject(globals().sqlca);
    for (auto _ : state) {
        dw_1.retrieve(period);
        benchmark::DoNotOptimize(dw_1.evaluate(QStringLiteral("sum(je for all)"), 1));
    }
    state.counters["lines"] = dw_1.rowCount();
}

void readDirectly(benchmark::State& state, const QString& sql, const QVariantList& period) {
    SqliteReader reader(shopFile());
    qsizetype rows = 0;
    for (auto _ : state)
        rows = reader.readAll(sql, period);
    state.counters["rows"] = double(rows);
}

void BM_IncomeReportMonth(benchmark::State& state) {
    retrieveReport(state, BenchShop::lastMonth());
}
BENCHMARK(BM_IncomeReportMonth)->Unit(benchmark::kMillisecond);

void BM_IncomeReportMonthSelect(benchmark::State& state) {
    readDirectly(state, reportSelect, BenchShop::lastMonth());
}
BENCHMARK(BM_IncomeReportMonthSelect)->Unit(benchmark::kMillisecond);

void BM_IncomeReportAllDates(benchmark::State& state) {
    retrieveReport(state, allDates);
}
BENCHMARK(BM_IncomeReportAllDates)->Unit(benchmark::kMillisecond);

void BM_IncomeReportAllDatesSelect(benchmark::State& state) {
    readDirectly(state, reportSelect, allDates);
}
BENCHMARK(BM_IncomeReportAllDatesSelect)->Unit(benchmark::kMillisecond);

void BM_IncomeReportAllDatesSums(benchmark::State& state) {
    readDirectly(state, reportSums, allDates);
}
BENCHMARK(BM_IncomeReportAllDatesSums)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    BenchApplication application(argc, argv);
    // Repetitions of the report and of its SELECT take turns, so that a busy machine slows both
    // alike; a command line that sets the order itself keeps it.
    std::vector<char*> arguments(argv, argv + argc);
    char interleaved[] = "--benchmark_enable_random_interleaving=true";
    if (std::none_of(argv, argv + argc, [](const char* argument) {
            return std::strstr(argument, "--benchmark_enable_random_interleaving") != nullptr;
        }))
        arguments.push_back(interleaved);
    int count = int(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    RatioReport::runAll({{"BM_IncomeReportMonth", "BM_IncomeReportMonthSelect"},
                         {"BM_IncomeReportAllDates", "BM_IncomeReportAllDatesSelect", 1.3},
                         {"BM_IncomeReportAllDates", "BM_IncomeReportAllDatesSums"}});
    benchmark::Shutdown();
    globals().sqlca.disconnect();
    BenchShop::dropAll();
    return 0;
}
