#include <QApplication>

#include <benchmark/benchmark.h>

#include "CategoryShop.h"
#include "RatioReport.h"
#include "SqliteReader.h"
#include "catalogue/uf_numtochinese.h"
#include "catalogue/us_tree.h"
#include "platform/dw/DataStore.h"
#include "platform/ui/TreeView.h"
#include "signon/globals.h"

namespace {

// The fill as a window runs it, on a shown tree, until the tree has been laid out.
void BM_TreeFill(benchmark::State& state) {
    CategoryShop::instance();
    platform::TreeView tv_1(QStringLiteral("tv_1"));
    for (const char* picture : {"Custom039!", "Tables!", "Custom053!", "Custom052!"})
        tv_1.addPicture(QString::fromLatin1(picture));
    tv_1.resize(212, 301);
    tv_1.show();
    platform::DataStore dw_list(QStringLiteral("dw_list"));
    for (auto _ : state) {
        us_tree(tv_1, dw_list);
        QApplication::processEvents();
    }
    state.counters["items"] = tv_1.itemCount();
}
BENCHMARK(BM_TreeFill)->Unit(benchmark::kMillisecond);

// The fill's reads alone, read with SQLite's own interface: levels 2 and 4 hold rows, level 6
// ends the fill.
void BM_TreeFillSelectOnly(benchmark::State& state) {
    SqliteReader reader(CategoryShop::instance().file());
    const QString select =
        QStringLiteral("SELECT lxb.id, lxb.y_code, lxb.yp_name FROM lxb WHERE lxb.y_code = ?");
    qint64 rows = 0;
    for (auto _ : state) {
        for (int level = 1; level <= 3; ++level)
            rows += reader.readAll(select, {2 * level});
    }
    state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TreeFillSelectOnly)->Unit(benchmark::kMillisecond);

// The same reads through the DataWindow dw_list, without the tree.
void BM_TreeFillRetrieveOnly(benchmark::State& state) {
    CategoryShop::instance();
    platform::DataStore dw_list(QStringLiteral("dw_list"));
    dw_list.setTransObject(globals().sqlca);
    for (auto _ : state) {
        for (int level = 1; level <= 3; ++level)
            benchmark::DoNotOptimize(dw_list.retrieve({2 * level}));
    }
}
BENCHMARK(BM_TreeFillRetrieveOnly)->Unit(benchmark::kMillisecond);

// A million amounts with two decimals, as the callers pass them (double).
void BM_NumToChinese_Million(benchmark::State& state) {
    for (auto _ : state) {
        qsizetype length = 0;
        for (qint64 i = 0; i < 1000000; ++i)
            length += uf_numtochinese(double((i * 7919) % 100000000) / 100).size();
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(BM_NumToChinese_Million)->Unit(benchmark::kMillisecond);

void BM_NumToChineseDecimal_Million(benchmark::State& state) {
    for (auto _ : state) {
        qsizetype length = 0;
        for (qint64 i = 0; i < 1000000; ++i)
            length +=
                uf_numtochinese(platform::Decimal::fromUnits((i * 7919) % 100000000, 2)).size();
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(BM_NumToChineseDecimal_Million)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReport::runAll({{"BM_TreeFill", "BM_TreeFillSelectOnly", 2.0},
                         {"BM_TreeFillRetrieveOnly", "BM_TreeFillSelectOnly"}});
    benchmark::Shutdown();
    globals().sqlca.disconnect();
    return 0;
}
