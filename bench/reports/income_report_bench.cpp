#include <benchmark/benchmark.h>
#include "BenchApplication.h"
#include "IncomeReportSearch.h"
#include "NewSqliteShop.h"
#include "SqliteReader.h"

#include <QApplication>
#include <QDate>
#include <QTemporaryDir>

#include <chrono>
#include <stdexcept>

#include "platform/db/Transaction.h"
#include "platform/dw/DataWindow.h"
#include "platform/dw/print/Pagination.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/EditMask.h"
#include "reports/w_bb.h"
#include "signon/globals.h"
#include "signon/schema/ShopSchema.h"

namespace {

using Clock = std::chrono::steady_clock;

// Years of a shop's sales: assemblies of four lines, forty a day.
constexpr int kLines = 1000000;
constexpr int kLinesPerAssembly = 4;
constexpr int kAssembliesPerDay = 40;

const char* const kCustomers[] = {"张三", "李四", "王五", "赵六", "陈七", "刘八"};
const char* const kSalesmen[] = {"李四", "王五", "周九"};

// The report's own SELECT, with the window's first and last date for "all dates".
const QString kSelect = QStringLiteral(
    "SELECT khb.zjh, khb.xm, khb.je, khb.rq, khb.jsr FROM khb WHERE khb.rq >= ? AND khb.rq <= ?");
const QString kFirstDate = QStringLiteral("2000/01/01");
const QString kLastDate = QStringLiteral("2099/12/31");

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Through the shop's own connection: the schema's checks call functions only it provides.
void fillShop(platform::Transaction& sqlca) {
    shopSchema().create(sqlca);
    const QString insert = QStringLiteral(
        "INSERT INTO khb (zjh, xgsj, pjmc, dj, sl, je, xm, rq, jsr) VALUES (?, ?, 'CPU', ?, 1, ?, "
        "?, ?, ?)");
    for (int i = 0; i < kLines; ++i) {
        const int assembly = i / kLinesPerAssembly;
        const QString rq = QDate(2015, 1, 1)
                               .addDays(assembly / kAssembliesPerDay)
                               .toString(QStringLiteral("yyyy/MM/dd"));
        const QString amount = QStringLiteral("%1.50").arg(100 + i % 900);
        const int code =
            sqlca.execute(insert, {QStringLiteral("%1").arg(assembly, 12, 10, QLatin1Char('0')),
                                   rq + QStringLiteral(" 10:%1:%2 00")
                                            .arg(assembly % 60, 2, 10, QLatin1Char('0'))
                                            .arg(i % kLinesPerAssembly, 2, 10, QLatin1Char('0')),
                                   amount, amount, QString::fromUtf8(kCustomers[assembly % 6]), rq,
                                   QString::fromUtf8(kSalesmen[assembly % 3])});
        if (code != 0)
            throw std::runtime_error(sqlca.SQLErrText.toStdString());
    }
    sqlca.commit();
}

// The report's SELECT through SQLite's C interface on the same file, every value of every row
// read.
double bareSelect(SqliteReader& reader) {
    const Clock::time_point start = Clock::now();
    const qsizetype rows = reader.readAll(kSelect, {kFirstDate, kLastDate});
    if (rows != kLines)
        throw std::runtime_error("the bare SELECT missed lines");
    return secondsSince(start);
}

// The window's search over all dates with what its pages need, timed.
double searchAndLayOut(w_bb& window, int& pages) {
    const Clock::time_point start = Clock::now();
    pages = searchAndLayOut(window);
    return secondsSince(start);
}

// The income report over all dates against its own SELECT run bare, side by side per iteration.
void IncomeReportAllDates(benchmark::State& state) {
    w_bb window;
    window.runOpen();
    window.em_1->setText(kFirstDate);
    window.em_2->setText(kLastDate);
    SqliteReader reader(globals().sqlca.Database);
    double report = 0;
    double bare = 0;
    int pages = 0;
    for (auto _ : state) {
        const double seconds = searchAndLayOut(window, pages);
        state.SetIterationTime(seconds);
        report += seconds;
        bare += bareSelect(reader);
    }
    if (window.dw_1->rowCount() != kLines)
        state.SkipWithError("the report did not retrieve every line");
    state.counters["lines"] = window.dw_1->rowCount();
    state.counters["pages"] = pages;
    state.counters["bare_select_ms"] = bare * 1000 / double(state.iterations());
    state.counters["ratio"] = report / bare;
}
BENCHMARK(IncomeReportAllDates)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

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
