#include <QApplication>
#include <QSqlQuery>
#include "BenchApplication.h"

#include <benchmark/benchmark.h>

#include "BareConnection.h"
#include "BenchDocument.h"
#include "BenchShop.h"
#include "RatioReport.h"
#include "customers/w_new_khsj.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DropDownListBox.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/SingleLineEdit.h"
#include "repair/w_new_khsj_wx.h"
#include "signon/globals.h"

namespace {

// Arguments: engine (0 SQLite, 1 PostgreSQL), then what is searched by (0 name, 1 telephone).
bool connect(benchmark::State& state) {
    return BenchDocument::connect(state, globals().sqlca);
}

// Another customer each time, spread over the whole history, so no search finds the pages of
// the one before it in the cache.
QString customerFor(benchmark::State& state, qint64 round) {
    const int k = int((round * 7919) % BenchShop::customers());
    return state.range(1) == 0 ? BenchShop::customerName(k) : BenchShop::customerPhone(k);
}

// The window's search as the user starts it: the text typed, Enter.
template <class Window>
void searchIn(benchmark::State& state) {
    if (!connect(state))
        return;
    Window window;
    window.runOpen();
    (state.range(1) == 0 ? window.rb_1 : window.rb_2)->setChecked(true);
    qint64 round = 0;
    qint64 found = 0;
    for (auto _ : state) {
        window.sle_1->setText(customerFor(state, ++round));
        window.sle_1_modified();
        found += window.ddlb_1->count();
    }
    state.counters["assemblies"] =
        benchmark::Counter(double(found), benchmark::Counter::kAvgIterations);
}

// 客户查询: a customer's assemblies by name or telephone.
void BM_CustomerQuerySearch(benchmark::State& state) {
    searchIn<w_new_khsj>(state);
}
BENCHMARK(BM_CustomerQuerySearch)
    ->ArgNames({"postgresql", "telephone"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The repair hub's customer search.
void BM_RepairHubSearch(benchmark::State& state) {
    searchIn<w_new_khsj_wx>(state);
}
BENCHMARK(BM_RepairHubSearch)
    ->ArgNames({"postgresql", "telephone"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The baseline: the search's two statements on a bare connection.
void BM_CustomerSearchBareSql(benchmark::State& state) {
    if (!connect(state))
        return;
    BareConnection bare(globals().sqlca);
    if (!bare.isOpen()) {
        state.SkipWithError(bare.error.toStdString().c_str());
        return;
    }
    const QString column = state.range(1) == 0 ? QStringLiteral("xm") : QStringLiteral("dh");
    QSqlQuery count(bare.database());
    count.prepare(QStringLiteral("SELECT COUNT(DISTINCT zjh) FROM khb WHERE %1 = ?").arg(column));
    QSqlQuery numbers(bare.database());
    numbers.prepare(QStringLiteral("SELECT DISTINCT zjh FROM khb WHERE %1 = ?").arg(column));
    qint64 round = 0;
    qint64 found = 0;
    for (auto _ : state) {
        const QString value = customerFor(state, ++round);
        count.bindValue(0, value);
        count.exec();
        count.next();
        numbers.bindValue(0, value);
        numbers.exec();
        while (numbers.next())
            ++found;
    }
    state.counters["assemblies"] =
        benchmark::Counter(double(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CustomerSearchBareSql)
    ->ArgNames({"postgresql", "telephone"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    BenchApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::vector<RatioReport::Pair> pairs;
    for (const char* window : {"BM_CustomerQuerySearch", "BM_RepairHubSearch"}) {
        for (const char* args : {"postgresql:0/telephone:0", "postgresql:0/telephone:1",
                                 "postgresql:1/telephone:0", "postgresql:1/telephone:1"}) {
            pairs.push_back({std::string(window) + "/" + args,
                             std::string("BM_CustomerSearchBareSql/") + args, 0, 0.050});
        }
    }
    RatioReport::runAll(pairs);
    benchmark::Shutdown();
    globals().sqlca.disconnect();
    BenchShop::dropAll();
    return 0;
}
