#include <QCoreApplication>
#include <QDate>
#include <QSqlError>

#include <benchmark/benchmark.h>

#include "BareConnection.h"
#include "BenchDocument.h"
#include "BenchShop.h"
#include "RatioReport.h"
#include "platform/db/Transaction.h"
#include "platform/dw/DataStore.h"
#include "platform/dw/DefinitionRegistry.h"
#include "stockdocs/StockBooking.h"

using platform::Decimal;

namespace {

constexpr int kLines = BenchDocument::kLines;

// One terminal: the stock document window's lists and its booking, on a connection of its own.
struct Terminal {
    Terminal(const BenchShop& shop, StockBooking::Kind kind)
        : sqlca(shop.connect()), booking(kind, *sqlca, dw_2, dw_3, dw_4) {}

    void compose(int terminal, int document) {
        BenchDocument::compose(dw_2, terminal, document, Decimal(320));
        header.sle_1 = BenchDocument::number(terminal, document);
    }

    std::unique_ptr<platform::Transaction> sqlca;
    platform::DataStore dw_2{QStringLiteral("dw_new_jk_temp")};
    platform::DataStore dw_3{QStringLiteral("dw_new_jkb")};
    platform::DataStore dw_4{QStringLiteral("dw_spllb")};
    StockBooking booking;
    StockBooking::Header header{QString(), QStringLiteral("华强电子"), QStringLiteral("2024/03/01"),
                                QStringLiteral("李四"), QDate(2024, 3, 5)};
};

// A 30-line delivery of 30 parts booked through StockBooking; the return books the same way.
void BM_BookDelivery30(benchmark::State& state) {
    BenchShop* shop = BenchDocument::shopFor(state);
    if (!shop)
        return;
    Terminal terminal(*shop, StockBooking::Kind::Delivery);
    BenchDocument::timeBookings(
        state, [&](int id, int document) { terminal.compose(id, document); },
        [&] {
            return terminal.booking.book(terminal.header).status == StockBooking::Status::Booked;
        });
}
BENCHMARK(BM_BookDelivery30)->ArgName("postgresql")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The booking's statements typed by hand on a bare connection (no savepoints, no statement
// cache of ours): 30 purchase lines, 30 stock updates each read back, 30 movements, COMMIT.
void BM_BookDelivery30ByHand(benchmark::State& state) {
    const std::unique_ptr<BareConnection> connection = BenchDocument::bareFor(state);
    if (!connection)
        return;
    BareConnection& bare = *connection;
    const int id = BenchDocument::newTerminal();
    int document = 0;
    const auto purchase = bare.prepare(QStringLiteral(
        "INSERT INTO jkb (zjh, pjmc, pp, gg, dj, in_price, sl, je, pxq, xgsj, gys, dh, rq, dz, "
        "jsr, xlh) VALUES (?, '内存', '金士顿', 'DDR4 16G', 399, 320, 1, 320, '', ?, '华强电子', "
        "'2024/03/01', '2024/03/01', '2024/03/05', '李四', ?)"));
    const auto stock = bare.prepare(QStringLiteral(
        "UPDATE pjb SET sl = sl + 1, dj = 399, in_price = 320, gys = '华强电子' WHERE xlh = ?"));
    const auto balance = bare.prepare(QStringLiteral("SELECT sl FROM pjb WHERE xlh = ?"));
    const auto movement = bare.prepare(QStringLiteral(
        "INSERT INTO pjllb (zjh, gys, rq, pjmc, pp, gg, dj, in_price, jckl, je, sl, xgsj, jsr, "
        "xlh, dz) VALUES (?, '华强电子', '2024/03/05', '内存', '金士顿', 'DDR4 16G', 399, 320, 1, "
        "320, ?, ?, '李四', ?, '入库')"));
    for (auto _ : state) {
        const QString zjh = BenchDocument::number(id, ++document);
        bool ok = bare.database().transaction();
        for (int i = 0; i < kLines; ++i)
            ok = ok &&
                 BareConnection::exec(*purchase, {zjh, BenchDocument::lineTime(id, document, i),
                                                  BenchDocument::partCode(i)});
        QList<QVariant> balances;
        for (int i = 0; i < kLines; ++i) {
            ok = ok && BareConnection::exec(*stock, {BenchDocument::partCode(i)}) &&
                 BareConnection::exec(*balance, {BenchDocument::partCode(i)}) && balance->next();
            balances.append(balance->value(0));
        }
        for (int i = 0; i < kLines; ++i)
            ok = ok && BareConnection::exec(*movement, {zjh, balances.value(i),
                                                        BenchDocument::lineTime(id, document, i),
                                                        BenchDocument::partCode(i)});
        ok = ok && bare.database().commit();
        if (!ok) {
            state.SkipWithError(bare.database().lastError().text().toStdString().c_str());
            return;
        }
    }
}
BENCHMARK(BM_BookDelivery30ByHand)
    ->ArgName("postgresql")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    for (const char* name : {"dw_new_jk_temp", "dw_new_jkb", "dw_spllb"})
        platform::DefinitionRegistry::find(QString::fromLatin1(name));
    benchmark::Initialize(&argc, argv);
    RatioReport::runAll(
        {{"BM_BookDelivery30/postgresql:0", "BM_BookDelivery30ByHand/postgresql:0", 1.5},
         {"BM_BookDelivery30/postgresql:1", "BM_BookDelivery30ByHand/postgresql:1", 1.5}});
    benchmark::Shutdown();
    BenchShop::dropAll();
    return 0;
}
