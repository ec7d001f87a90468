#include <QApplication>
#include "BenchApplication.h"

#include <benchmark/benchmark.h>

#include <vector>

#include "BenchDocument.h"
#include "BenchShop.h"
#include "RatioReport.h"
#include "SqliteReader.h"
#include "customers/w_kh_txl.h"
#include "platform/db/Transaction.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/SingleLineEdit.h"
#include "signon/globals.h"

// The address book (客户通讯录) searched by name on the generated SQLite shop, against its
// SELECT run through SQLite's C interface with the engine's own LIKE. PACKAGING_BENCH_PARTS sets
// the shop's size.
namespace {

const QString bookSelect = QStringLiteral(
    "SELECT khb.zjh, khb.dw, khb.dz, khb.dh, khb.rq, khb.xm FROM khb WHERE khb.xm LIKE ? OR "
    "khb.dz LIKE ? OR khb.dh LIKE ?");

// Another customer each time, spread over the whole history.
QString customerFor(qint64 round) {
    return BenchShop::customerName(int((round * 7919) % BenchShop::customers()));
}

void BM_AddressBookByName(benchmark::State& state) {
    if (!BenchDocument::connect(state, globals().sqlca))
        return;
    w_kh_txl window;
    window.runOpen();
    window.rb_1->setChecked(true);
    qint64 round = 0;
    qint64 found = 0;
    for (auto _ : state) {
        window.sle_1->setText(customerFor(++round));
        window.cb_1->click();
        found += window.dw_1->rowCount();
    }
    if (found == 0)
        state.SkipWithError("the search found no customer");
    state.counters["lines"] = benchmark::Counter(double(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AddressBookByName)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_AddressBookByNameBare(benchmark::State& state) {
    if (!BenchDocument::connect(state, globals().sqlca))
        return;
    SqliteReader reader(globals().sqlca.Database);
    qint64 round = 0;
    qint64 found = 0;
    for (auto _ : state) {
        found += reader.readAll(bookSelect,
                                {u'%' + customerFor(++round) + u'%', QStringLiteral("aaaaaaaaaa"),
                                 QStringLiteral("9999999999")});
    }
    if (found <= 0)
        state.SkipWithError("the bare search found no customer");
    state.counters["lines"] = benchmark::Counter(double(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AddressBookByNameBare)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    BenchApplication application(argc, argv);
    RatioReport::initializeInterleaved(argc, argv);
    RatioReport::runAll({{"BM_AddressBookByName/0", "BM_AddressBookByNameBare/0", 1.3}});
    benchmark::Shutdown();
    globals().sqlca.disconnect();
    BenchShop::dropAll();
    return 0;
}
