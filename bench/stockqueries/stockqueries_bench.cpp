#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "RatioReport.h"
#include "SqliteReader.h"
#include "platform/db/Transaction.h"
#include "platform/dw/DataStore.h"
#include "signon/globals.h"
#include "signon/schema/ShopSchema.h"

namespace {

constexpr int kParts = 20000;
constexpr int kCategories = 100;
constexpr int kMovements = 100000;
// The movements of this many parts share the ledger; the traced part has its share of them.
constexpr int kMovingParts = 1000;
const QString tracedPart = QStringLiteral("P000500");

QString partCode(int i) {
    return QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0'));
}

bool fillParts(platform::Transaction& sqlca) {
    for (int i = 0; i < kParts; ++i) {
        if (sqlca.execute(QStringLiteral("INSERT INTO pjb (xlh, pjmc, pp, gg, dj, in_price, sl, "
                                         "pxq, gys, lx, dhj) VALUES (?, ?, ?, ?, ?, ?, ?, '一年', "
                                         "'代理', ?, 0)"),
                          {partCode(i), QStringLiteral("名称%1").arg(i % 300),
                           QStringLiteral("品牌%1").arg(i % 40), QStringLiteral("型号%1").arg(i),
                           QStringLiteral("%1.00").arg(100 + i % 900),
                           QStringLiteral("%1.50").arg(80 + i % 800), i % 7 - 1,
                           QStringLiteral("类别%1").arg(i % kCategories)}) != 0)
            return false;
    }
    return true;
}

bool fillMovements(platform::Transaction& sqlca) {
    const char* kinds[] = {"入库", "出库", "退货", "退库"};
    for (int i = 0; i < kMovements; ++i) {
        const int day = i % 365;
        if (sqlca.execute(
                QStringLiteral("INSERT INTO pjllb (zjh, gys, rq, pjmc, pp, gg, dj, in_price, "
                               "jckl, je, sl, xgsj, jsr, xlh, dz) VALUES (?, '代理', ?, '名称', "
                               "'品牌', '型号', 100, 80, 1, 100, ?, ?, '李四', ?, ?)"),
                {QStringLiteral("D%1").arg(i, 8, 10, QLatin1Char('0')),
                 QDate(2024, 1, 1).addDays(day).toString(QStringLiteral("yyyy/MM/dd")), i % 9,
                 QDateTime(QDate(2024, 1, 1), QTime(0, 0))
                     .addSecs(qint64(i) * 60)
                     .toString(QStringLiteral("yyyy/MM/dd hh:mm:ss 00")),
                 partCode(i % kMovingParts), QString::fromUtf8(kinds[i % 4])}) != 0)
            return false;
    }
    return true;
}

// A SQLite shop of its own, made once, on globals().sqlca.
void shop() {
    static QTemporaryDir folder;
    static bool made = false;
    if (made)
        return;
    platform::Transaction& sqlca = globals().sqlca;
    sqlca.DBMS = QStringLiteral("SQLite");
    sqlca.Database = folder.filePath(QStringLiteral("bench.db"));
    QFile(sqlca.Database).open(QIODevice::WriteOnly);
    if (sqlca.connect() != 0 || createSchema(sqlca) != 0 || !fillParts(sqlca) ||
        !fillMovements(sqlca) || sqlca.commit() != 0) {
        std::fprintf(stderr, "bench shop: %s\n", qPrintable(sqlca.SQLErrText));
        std::exit(1);
    }
    made = true;
}

// The stock count sheet as the window opens it: every part, sorted and grouped by category,
// with the grand totals computed.
void BM_StockCountSheet(benchmark::State& state) {
    shop();
    platform::DataStore dw_1(QStringLiteral("dw_kcpdb"));
    dw_1.setTransObject(globals().sqlca);
    for (auto _ : state) {
        dw_1.retrieve();
        benchmark::DoNotOptimize(dw_1.getItemDecimal(1, QStringLiteral("compute_5")));
    }
    state.counters["rows"] = dw_1.rowCount();
}
BENCHMARK(BM_StockCountSheet)->Unit(benchmark::kMillisecond);

// The sheet's SELECT alone, read with SQLite's own interface.
void BM_StockCountSelectOnly(benchmark::State& state) {
    shop();
    SqliteReader reader(globals().sqlca.Database);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            reader.readAll(QStringLiteral("SELECT pjb.pjmc, pjb.lx, pjb.pp, pjb.gg, "
                                          "pjb.dj, pjb.in_price, pjb.sl FROM pjb "
                                          "ORDER BY pjb.pjmc ASC, pjb.pp ASC"),
                           {}));
    }
}
BENCHMARK(BM_StockCountSelectOnly)->Unit(benchmark::kMillisecond);

// One part's movements over a year, as a click in the movement query retrieves them.
void BM_PartMovements(benchmark::State& state) {
    shop();
    platform::DataStore dw_2(QStringLiteral("dw_jxc_cx2"));
    dw_2.setTransObject(globals().sqlca);
    for (auto _ : state)
        dw_2.retrieve({tracedPart, QStringLiteral("2024/01/01"), QStringLiteral("2024/12/30")});
    state.counters["rows"] = dw_2.rowCount();
}
BENCHMARK(BM_PartMovements)->Unit(benchmark::kMillisecond);

// The query's SELECT alone, read with SQLite's own interface.
void BM_PartMovementsSelectOnly(benchmark::State& state) {
    shop();
    SqliteReader reader(globals().sqlca.Database);
    for (auto _ : state) {
        benchmark::DoNotOptimize(reader.readAll(
            QStringLiteral("SELECT pjllb.zjh, pjllb.gys, pjllb.rq, pjllb.pjmc, pjllb.pp, "
                           "pjllb.gg, pjllb.dj, pjllb.in_price, pjllb.jckl, pjllb.je, pjllb.sl, "
                           "pjllb.xgsj, pjllb.jsr, pjllb.xlh, pjllb.dz FROM pjllb WHERE "
                           "pjllb.xlh = ? AND pjllb.rq BETWEEN ? AND ? ORDER BY pjllb.xgsj ASC"),
            {tracedPart, QStringLiteral("2024/01/01"), QStringLiteral("2024/12/30")}));
    }
}
BENCHMARK(BM_PartMovementsSelectOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReport::runAll({{"BM_StockCountSheet", "BM_StockCountSelectOnly"},
                         {"BM_PartMovements", "BM_PartMovementsSelectOnly"}});
    benchmark::Shutdown();
    // The connection goes before the application and the drivers it holds.
    globals().sqlca.disconnect();
    return 0;
}
