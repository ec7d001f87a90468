#include <QApplication>
#include "BenchApplication.h"

#include <benchmark/benchmark.h>

#include <vector>

#include "BenchDocument.h"
#include "BenchShop.h"
#include "IncomeReportSearch.h"
#include "PartsList.h"
#include "PostgresReader.h"
#include "RatioReport.h"
#include "SqliteReader.h"
#include "platform/db/Transaction.h"
#include "platform/dw/DataStore.h"
#include "platform/dw/DataWindow.h"
#include "platform/dw/print/Pagination.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/EditMask.h"
#include "reports/w_bb.h"
#include "signon/globals.h"

// The generated shop's largest reads on SQLite and PostgreSQL, each against its SELECT read by
// the engine's own client library alone (SQLite's C interface, libpq): the retrieve of every
// part into a DataStore, and the income report over all dates in its window. Argument: engine
// (0 SQLite, 1 PostgreSQL). PACKAGING_BENCH_PARTS sets the shop's size (50,000 parts unless
// set).
namespace {

using benchshop::partsDefinition;
using benchshop::partsSelect;

const QString reportSelect = QStringLiteral(
    "SELECT khb.zjh, khb.xm, khb.je, khb.rq, khb.jsr FROM khb WHERE khb.rq >= ? AND khb.rq <= ?");
const QString firstDate = QStringLiteral("2000/01/01");
const QString lastDate = QStringLiteral("2099/12/31");

// `sql` read bare on the shop the argument names, every value of every row.
void readBare(benchmark::State& state, const QString& sql, const QVariantList& values) {
    if (!BenchDocument::connect(state, globals().sqlca))
        return;
    qsizetype rows = 0;
    if (state.range(0) == 0) {
        SqliteReader reader(globals().sqlca.Database);
        for (auto _ : state)
            rows = reader.readAll(sql, values);
    } else {
        PostgresReader reader(globals().sqlca);
        for (auto _ : state)
            rows = reader.readAll(sql, values);
    }
    if (rows <= 0)
        state.SkipWithError("the bare read found no rows");
    state.counters["rows"] = double(rows);
}

void BM_RetrieveParts(benchmark::State& state) {
    if (!BenchDocument::connect(state, globals().sqlca))
        return;
    platform::DataStore parts;
    parts.setDefinition(partsDefinition());
    parts.setTransObject(globals().sqlca);
    for (auto _ : state)
        benchmark::DoNotOptimize(parts.retrieve());
    if (parts.rowCount() != BenchShop::parts())
        state.SkipWithError("the retrieve missed parts");
    state.counters["rows"] = parts.rowCount();
}
BENCHMARK(BM_RetrieveParts)->ArgName("postgresql")->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

void BM_RetrievePartsBare(benchmark::State& state) {
    readBare(state, partsSelect, {});
}
BENCHMARK(BM_RetrievePartsBare)
    ->ArgName("postgresql")
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond);

// The income report's "检索" over all dates in its window, with what its pages then need.
void BM_IncomeReportWindow(benchmark::State& state) {
    if (!BenchDocument::connect(state, globals().sqlca))
        return;
    w_bb window;
    window.runOpen();
    window.em_1->setText(firstDate);
    window.em_2->setText(lastDate);
    int pages = 0;
    for (auto _ : state)
        pages = searchAndLayOut(window);
    if (window.dw_1->rowCount() == 0)
        state.SkipWithError("the report found no lines");
    state.counters["lines"] = window.dw_1->rowCount();
    state.counters["pages"] = pages;
}
BENCHMARK(BM_IncomeReportWindow)
    ->ArgName("postgresql")
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond);

void BM_IncomeReportBare(benchmark::State& state) {
    readBare(state, reportSelect, {firstDate, lastDate});
}
BENCHMARK(BM_IncomeReportBare)
    ->ArgName("postgresql")
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    BenchApplication application(argc, argv);
    RatioReport::initializeInterleaved(argc, argv);
    std::vector<RatioReport::Pair> pairs;
    for (const char* engine : {"/postgresql:0", "/postgresql:1"}) {
        pairs.push_back({std::string("BM_RetrieveParts") + engine,
                         std::string("BM_RetrievePartsBare") + engine, 1.5});
        pairs.push_back({std::string("BM_IncomeReportWindow") + engine,
                         std::string("BM_IncomeReportBare") + engine, 1.3});
    }
    RatioReport::runAll(pairs);
    benchmark::Shutdown();
    globals().sqlca.disconnect();
    BenchShop::dropAll();
    return 0;
}
