#include <benchmark/benchmark.h>
#include "BenchApplication.h"
#include "NewSqliteShop.h"

#include <QApplication>
#include <QDate>
#include <QTemporaryDir>

#include "platform/db/Transaction.h"
#include "platform/dw/DataStore.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/EditMask.h"
#include "reports/w_lr_bb.h"
#include "signon/globals.h"
#include "signon/schema/ShopSchema.h"

namespace {

// A year of sales: one assembly of four lines every ten minutes of the shop's opening hours.
constexpr int kAssemblies = 40000;
constexpr int kLinesPerAssembly = 4;

QString dateOf(int assembly) {
    return QDate(2024, 1, 1)
        .addDays(assembly * 365 / kAssemblies)
        .toString(QStringLiteral("yyyy/MM/dd"));
}

void fillShop(platform::Transaction& sqlca) {
    shopSchema().create(sqlca);
    for (int a = 0; a < kAssemblies; ++a) {
        const QString zjh = QStringLiteral("%1").arg(a, 12, 10, QLatin1Char('0'));
        const QString rq = dateOf(a);
        for (int line = 0; line < kLinesPerAssembly; ++line)
            sqlca.execute(QStringLiteral("INSERT INTO khb (zjh, xgsj, pjmc, dj, sl, je, xm, rq, "
                                         "jsr, in_price, cje, sje) VALUES (?, ?, 'CPU', 250, 1, "
                                         "250, '张三', ?, ?, 200, 1000, 60)"),
                          {zjh, rq + QStringLiteral(" 10:00:0%1 00").arg(line), rq,
                           a % 2 ? QStringLiteral("李四") : QStringLiteral("王五")});
        sqlca.execute(QStringLiteral("INSERT INTO fyzb (zjh, xm, cje, cbe, sje, cjrq, jsr, bz) "
                                     "VALUES (?, '张三', 1000, 800, 60, ?, '李四', '1')"),
                      {zjh, rq});
    }
    sqlca.commit();
}

const QVariantList march{QStringLiteral("2024/03/01"), QStringLiteral("2024/03/31")};

void BM_IncomeReportMonth(benchmark::State& state) {
    platform::DataStore dw_1(QStringLiteral("dw_bbb_new"));
    dw_1.setTransObject(globals().sqlca);
    for (auto _ : state)
        benchmark::DoNotOptimize(dw_1.retrieve(march));
    state.counters["lines"] = dw_1.rowCount();
}
BENCHMARK(BM_IncomeReportMonth)->Unit(benchmark::kMillisecond);

void BM_IncomeReportMonthRawSql(benchmark::State& state) {
    QList<QVariantList> rows;
    for (auto _ : state)
        globals().sqlca.select(QStringLiteral("SELECT zjh, xm, je, rq, jsr FROM khb "
                                              "WHERE rq >= ? AND rq <= ? ORDER BY zjh"),
                               march, rows);
    state.counters["lines"] = double(rows.size());
}
BENCHMARK(BM_IncomeReportMonthRawSql)->Unit(benchmark::kMillisecond);

void BM_SalesExpenseMonth(benchmark::State& state) {
    platform::DataStore dw_1(QStringLiteral("dw_fyzb_ywy"));
    dw_1.setTransObject(globals().sqlca);
    QVariantList arguments = march;
    arguments << QStringLiteral("1");
    for (auto _ : state) {
        dw_1.retrieve(arguments);
        benchmark::DoNotOptimize(dw_1.evaluate(QStringLiteral("avg(cje - cbe - sje for all)"), 1));
    }
    state.counters["deals"] = dw_1.rowCount();
}
BENCHMARK(BM_SalesExpenseMonth)->Unit(benchmark::kMillisecond);

// The profit report works a week out assembly by assembly (two queries each).
void BM_ProfitReportWeek(benchmark::State& state) {
    w_lr_bb window;
    window.runOpen();
    window.em_1->setText(QStringLiteral("2024/03/01"));
    window.em_2->setText(QStringLiteral("2024/03/07"));
    for (auto _ : state)
        window.cb_1->click();
    state.counters["assemblies"] = window.dw_1->rowCount();
}
BENCHMARK(BM_ProfitReportWeek)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    BenchApplication application(argc, argv);
    QTemporaryDir folder;
    platform::Transaction& sqlca = globals().sqlca;
    if (!connectToNewSqliteShop(sqlca, folder))
        return 1;
    fillShop(sqlca);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    sqlca.disconnect();
    return 0;
}
