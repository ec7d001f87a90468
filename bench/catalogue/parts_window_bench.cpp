#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include "BenchApplication.h"

#include <benchmark/benchmark.h>

#include "RatioReport.h"
#include "SqliteReader.h"

#include <stdexcept>

#include "catalogue/w_pjwh.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Host.h"
#include "platform/ui/Open.h"
#include "signon/globals.h"
#include "signon/schema/ShopSchema.h"

namespace {

constexpr int partCount = 50000;

void check(platform::Transaction& sqlca, int code) {
    if (code != 0)
        throw std::runtime_error(sqlca.SQLErrText.toStdString());
}

// A SQLite shop of 50,000 parts over 40 part names, 120 brands and 25 categories, made once;
// the global sqlca stays connected to it.
class PartsShop {
  public:
    static PartsShop& instance() {
        static PartsShop shop;
        return shop;
    }

    QString file() const { return folder_.filePath(QStringLiteral("shop.db")); }

  private:
    PartsShop() {
        platform::Transaction& sqlca = globals().sqlca;
        sqlca.DBMS = QStringLiteral("SQLite");
        sqlca.Database = file();
        QFile file(sqlca.Database);
        file.open(QIODevice::WriteOnly);
        file.close();
        check(sqlca, sqlca.connect());
        check(sqlca, createSchema(sqlca));
        for (int category = 0; category < 25; ++category)
            check(sqlca, sqlca.execute(QStringLiteral("INSERT INTO lxb (id, y_code, yp_name, bz) "
                                                      "VALUES (?, 4, ?, '0')"),
                                       {QString::number(1111 + category),
                                        QStringLiteral("类型%1").arg(category)}));
        const QString insert = QStringLiteral(
            "INSERT INTO pjb (xlh, lx, pjmc, pp, gg, dj, in_price, sl, pxq, gys) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (int i = 0; i < partCount; ++i)
            check(sqlca,
                  sqlca.execute(
                      insert,
                      {QString::number(100001 + i), QStringLiteral("类型%1").arg(i % 25),
                       QStringLiteral("配件%1").arg(i % 40), QStringLiteral("品牌%1").arg(i % 120),
                       QStringLiteral("规格 %1 型").arg(i),
                       platform::Decimal::fromUnits(10000 + i, 2).toVariant(),
                       platform::Decimal::fromUnits(9000 + i, 2).toVariant(), i % 17,
                       QStringLiteral("一年"), QStringLiteral("供应商%1").arg(i % 30)}));
        check(sqlca, sqlca.commit());
    }

    QTemporaryDir folder_;
};

// The parts window from the menu's click until its first screen is painted: the retrieve of
// every part with the three drop-downs, the highest code, the filter list.
void BM_OpenPartsWindow(benchmark::State& state) {
    PartsShop::instance();
    globals().g_qx = QStringLiteral("9");
    for (auto _ : state) {
        auto* window = new w_pjwh;
        platform::open(window);
        window->repaint();
        state.PauseTiming();
        if (window->dw_1->rowCount() != partCount)
            state.SkipWithError("not every part was retrieved");
        delete window;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenPartsWindow)->Unit(benchmark::kMillisecond);

// The window's reads alone, as plain SELECTs.
void BM_OpenPartsWindowSelectOnly(benchmark::State& state) {
    PartsShop::instance();
    platform::Transaction& sqlca = globals().sqlca;
    for (auto _ : state) {
        QList<QVariantList> rows;
        sqlca.select(QStringLiteral("SELECT ' ', xlh, pjmc, lx, pp, gg, dj, in_price, sl, pxq, "
                                    "cs1, cs2, dhj, gys FROM pjb"),
                     {}, rows);
        benchmark::DoNotOptimize(rows.size());
    }
}
BENCHMARK(BM_OpenPartsWindowSelectOnly)->Unit(benchmark::kMillisecond);

// The same SELECT read with SQLite's own interface, below any Qt driver.
void BM_OpenPartsWindowRawQuery(benchmark::State& state) {
    SqliteReader reader(PartsShop::instance().file());
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            reader.readAll(QStringLiteral("SELECT ' ', xlh, pjmc, lx, pp, gg, dj, in_price, sl, "
                                          "pxq, cs1, cs2, dhj, gys FROM pjb")));
    }
}
BENCHMARK(BM_OpenPartsWindowRawQuery)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    BenchApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReport::runAll({{"BM_OpenPartsWindow", "BM_OpenPartsWindowRawQuery"},
                         {"BM_OpenPartsWindowSelectOnly", "BM_OpenPartsWindowRawQuery"}});
    benchmark::Shutdown();
    globals().sqlca.disconnect();
    return 0;
}
