#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>
#include "BenchApplication.h"

#include <benchmark/benchmark.h>

#include <atomic>

#include "BareConnection.h"
#include "BenchDocument.h"
#include "BenchShop.h"
#include "RatioReport.h"
#include "documents/SaleBooking.h"
#include "platform/db/Transaction.h"
#include "platform/dw/DataStore.h"
#include "platform/dw/DefinitionRegistry.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/ui/TreeView.h"
#include "quotation/w_new_zjbj.h"
#include "signon/globals.h"

using platform::Decimal;

namespace {

constexpr int kLines = BenchDocument::kLines;

// One terminal: the quotation window's lists and its booking, on a connection of its own.
struct Terminal {
    explicit Terminal(const BenchShop& shop)
        : sqlca(shop.connect()), booking(*sqlca, dw_2, dw_3, dw_6, dw_8) {}

    void compose(int terminal, int sale) {
        BenchDocument::compose(dw_2, terminal, sale, Decimal(399));
        deal.number = BenchDocument::number(terminal, sale);
    }

    std::unique_ptr<platform::Transaction> sqlca;
    platform::DataStore dw_2{QStringLiteral("dw_new_pj_temp_1")};
    platform::DataStore dw_3{QStringLiteral("dw_new_khsj")};
    platform::DataStore dw_6{QStringLiteral("dw_spllb")};
    platform::DataStore dw_8{QStringLiteral("dw_xsfyzb")};
    SaleBooking booking;
    SaleBooking::Deal deal{.number = QString(),
                           .customer = QStringLiteral("张三"),
                           .telephone = QStringLiteral("13800000000"),
                           .address = QStringLiteral("北京"),
                           .salesman = QStringLiteral("李四"),
                           .dealAmount = QStringLiteral("11970.00"),
                           .taxIncluded = true,
                           .prepaidOnly = false,
                           .prepayment = QString(),
                           .cost = Decimal(9600),
                           .taxRate = 6.0f,
                           .today = QDate(2024, 3, 5)};
};

// A 30-line sale of 30 parts booked through SaleBooking.
void BM_BookSale30(benchmark::State& state) {
    BenchShop* shop = BenchDocument::shopFor(state);
    if (!shop)
        return;
    Terminal terminal(*shop);
    BenchDocument::timeBookings(
        state, [&](int id, int sale) { terminal.compose(id, sale); },
        [&] { return terminal.booking.book(terminal.deal).status == SaleBooking::Status::Booked; });
}
BENCHMARK(BM_BookSale30)->ArgName("postgresql")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The booking's statements typed by hand on a bare connection (no savepoints, no statement
// cache of ours): 30 stock updates, the stock read back, 30 sales lines, 30 movements, the
// payment row, COMMIT; each statement prepared once, as the booking has them prepared.
void BM_BookSale30ByHand(benchmark::State& state) {
    const std::unique_ptr<BareConnection> connection = BenchDocument::bareFor(state);
    if (!connection)
        return;
    BareConnection& bare = *connection;
    const int id = BenchDocument::newTerminal();
    int sale = 0;
    const auto stock = bare.prepare(QStringLiteral("UPDATE pjb SET sl = sl + ? WHERE xlh = ?"));
    const auto read = bare.prepare(QStringLiteral("SELECT xlh, sl FROM pjb WHERE xlh IN (%1)")
                                       .arg(QStringList(kLines, QStringLiteral("?")).join(u',')));
    const auto sales = bare.prepare(QStringLiteral(
        "INSERT INTO khb (zjh, pjmc, pp, gg, dj, sl, je, pxq, xgsj, gys, xm, dz, dh, rq, jsr, "
        "in_price, xlh, cje, sje) VALUES (?, '内存', '金士顿', 'DDR4 16G', 399, 1, 399, '', ?, '', "
        "'张三', '北京', '13800000000', '2024/03/05', '李四', 320, ?, 11970, 718.2)"));
    const auto movement = bare.prepare(QStringLiteral(
        "INSERT INTO pjllb (zjh, gys, rq, pjmc, pp, gg, dj, in_price, jckl, je, sl, xgsj, jsr, "
        "xlh, dz) VALUES (?, '张三', '2024/03/05', '内存', '金士顿', 'DDR4 16G', 399, 320, 1, 399, "
        "?, ?, '李四', ?, '出库')"));
    const auto payment = bare.prepare(QStringLiteral(
        "INSERT INTO fyzb (zjh, xm, cje, cbe, sje, cjrq, yfk, bjj1, bjr1, bjj2, bjr2, jsr, bz) "
        "VALUES (?, '张三', 11970, 9600, 718.2, '2024/03/05', 11970, 0, '', 0, '', '李四', '1')"));
    const auto run = [](QSqlQuery& query, const QVariantList& values) {
        const bool ok = BareConnection::exec(query, values);
        while (ok && query.next()) {
        }
        return ok;
    };
    for (auto _ : state) {
        const QString zjh = BenchDocument::number(id, ++sale);
        bool ok = bare.database().transaction();
        QVariantList codes;
        for (int i = 0; i < kLines; ++i) {
            codes.append(BenchDocument::partCode(i));
            ok = ok && run(*stock, {-1, BenchDocument::partCode(i)});
        }
        ok = ok && run(*read, codes);
        for (int i = 0; i < kLines; ++i)
            ok = ok && run(*sales,
                           {zjh, BenchDocument::lineTime(id, sale, i), BenchDocument::partCode(i)});
        for (int i = 0; i < kLines; ++i)
            ok = ok &&
                 run(*movement, {zjh, BenchShop::kStock - sale,
                                 BenchDocument::lineTime(id, sale, i), BenchDocument::partCode(i)});
        ok = ok && run(*payment, {zjh}) && bare.database().commit();
        if (!ok) {
            state.SkipWithError(bare.database().lastError().text().toStdString().c_str());
            return;
        }
    }
}
BENCHMARK(BM_BookSale30ByHand)
    ->ArgName("postgresql")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

std::atomic<qint64> unitsBooked{0};

// Eight terminals book 30-line sales of the same 30 parts at once; afterwards the stock must
// show every unit sold.
void BM_EightTerminalsSameParts(benchmark::State& state) {
    BenchShop* shop = BenchDocument::shopFor(state);
    if (!shop)
        return;
    const bool first = state.thread_index() == 0;
    std::unique_ptr<platform::Transaction> check = first ? shop->connect() : nullptr;
    auto stockTaken = [&] {
        QVariantList row;
        check->selectInto(QStringLiteral("SELECT SUM(sl) FROM pjb"), {}, row);
        check->commit();
        return qint64(BenchShop::parts()) * BenchShop::kStock -
               Decimal::fromVariant(row.value(0)).toInt64();
    };
    const qint64 takenBefore = first ? stockTaken() : 0;
    Terminal terminal(*shop);
    const int id = BenchDocument::newTerminal();
    int sale = 0;
    qint64 failed = 0;
    for (auto _ : state) {
        terminal.compose(id, ++sale);
        if (terminal.booking.book(terminal.deal).status == SaleBooking::Status::Booked)
            unitsBooked += kLines;
        else
            ++failed;
    }
    state.counters["sales"] =
        benchmark::Counter(double(sale - failed), benchmark::Counter::kIsRate);
    state.counters["failed"] = double(failed);
    if (first) {
        state.counters["unitsLost"] =
            double(unitsBooked.exchange(0) - (stockTaken() - takenBefore));
    }
}
BENCHMARK(BM_EightTerminalsSameParts)
    ->ArgName("postgresql")
    ->Arg(1)
    ->Threads(8)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Opening the quotation window as the frame does, until it has been shown: its tree of 2,000
// categories filled, its sheet retrieved, the configuration names read.
void BM_OpenQuotationWindow(benchmark::State& state) {
    if (!BenchDocument::connect(state, globals().sqlca))
        return;
    for (auto _ : state) {
        auto* window = new w_new_zjbj;
        window->runOpen();
        window->show();
        QApplication::processEvents();
        state.PauseTiming();
        benchmark::DoNotOptimize(window->tv_1->itemCount());
        delete window;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenQuotationWindow)
    ->ArgName("postgresql")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// Choosing the category of 2,000 parts in the tree: the parts list and the brand filter filled
// and the list painted.
void BM_ChooseLargestCategory(benchmark::State& state) {
    if (!BenchDocument::connect(state, globals().sqlca))
        return;
    w_new_zjbj window;
    window.runOpen();
    window.show();
    int category = 0;
    int other = 0;
    for (int handle = 1; handle <= window.tv_1->itemCount() * 2 && !(category && other); ++handle) {
        platform::TreeViewItem item;
        if (window.tv_1->getItem(handle, item) != 1 || item.children)
            continue;
        (item.label == BenchShop::largestCategory() ? category : other) = handle;
    }
    for (auto _ : state) {
        state.PauseTiming();
        window.tv_1->selectItem(other);
        QApplication::processEvents();
        state.ResumeTiming();
        window.tv_1->selectItem(category);
        window.dw_1->repaint();
    }
    state.counters["parts"] = window.dw_1->rowCount();
}
BENCHMARK(BM_ChooseLargestCategory)
    ->ArgName("postgresql")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    BenchApplication application(argc, argv);
    for (const char* name : {"dw_new_pj_temp_1", "dw_new_khsj", "dw_spllb", "dw_xsfyzb"})
        platform::DefinitionRegistry::find(QString::fromLatin1(name));
    benchmark::Initialize(&argc, argv);
    RatioReport::runAll({{"BM_BookSale30/postgresql:0", "BM_BookSale30ByHand/postgresql:0", 1.5},
                         {"BM_BookSale30/postgresql:1", "BM_BookSale30ByHand/postgresql:1", 1.5}});
    benchmark::Shutdown();
    globals().sqlca.disconnect();
    BenchShop::dropAll();
    return 0;
}
