#include "BenchDocument.h"

#include <benchmark/benchmark.h>

#include <atomic>

#include "BareConnection.h"
#include "BenchShop.h"
#include "platform/db/Transaction.h"
#include "platform/dw/DataWindow.h"
#include "platform/text/Decimal.h"

BenchShop* BenchDocument::shopFor(benchmark::State& state) {
    QString error;
    BenchShop* shop = state.range(0) == 0 ? BenchShop::sqlite(error) : BenchShop::postgresql(error);
    if (!shop)
        state.SkipWithError(error.toStdString().c_str());
    return shop;
}

bool BenchDocument::connect(benchmark::State& state, platform::Transaction& sqlca) {
    BenchShop* shop = shopFor(state);
    if (!shop)
        return false;
    sqlca.disconnect();
    shop->configure(sqlca);
    if (sqlca.connect() != 0) {
        state.SkipWithError(sqlca.SQLErrText.toStdString().c_str());
        return false;
    }
    return true;
}

std::unique_ptr<BareConnection> BenchDocument::bareFor(benchmark::State& state) {
    BenchShop* shop = shopFor(state);
    if (!shop)
        return nullptr;
    platform::Transaction target;
    shop->configure(target);
    auto bare = std::make_unique<BareConnection>(target);
    if (bare->isOpen())
        return bare;
    state.SkipWithError(bare->error.toStdString().c_str());
    return nullptr;
}

int BenchDocument::newTerminal() {
    static std::atomic<int> last{0};
    return ++last;
}

QString BenchDocument::number(int terminal, int document) {
    return QStringLiteral("%1%2")
        .arg(terminal, 2, 10, QLatin1Char('0'))
        .arg(document, 10, 10, QLatin1Char('0'));
}

QString BenchDocument::lineTime(int terminal, int document, int line) {
    return QStringLiteral("%1 %2 %3").arg(terminal).arg(document).arg(line);
}

QString BenchDocument::partCode(int line) {
    return QString::number(100000 + line * (BenchShop::parts() / kLines));
}

void BenchDocument::compose(platform::DataWindow& dw_2, int terminal, int document,
                            const platform::Decimal& je) {
    dw_2.reset();
    for (int i = 0; i < kLines; ++i) {
        const int row = dw_2.insertRow(0);
        dw_2.setItem(row, QStringLiteral("xlh"), partCode(i));
        dw_2.setItem(row, QStringLiteral("pjmc"), QStringLiteral("内存"));
        dw_2.setItem(row, QStringLiteral("pp"), QStringLiteral("金士顿"));
        dw_2.setItem(row, QStringLiteral("gg"), QStringLiteral("DDR4 16G"));
        dw_2.setItem(row, QStringLiteral("dj"), platform::Decimal(399));
        dw_2.setItem(row, QStringLiteral("sl"), 1);
        dw_2.setItem(row, QStringLiteral("je"), je);
        dw_2.setItem(row, QStringLiteral("in_price"), platform::Decimal(320));
        dw_2.setItem(row, QStringLiteral("xgsj"), lineTime(terminal, document, i));
    }
}

void BenchDocument::timeBookings(benchmark::State& state,
                                 const std::function<void(int terminal, int document)>& compose,
                                 const std::function<bool()>& book) {
    const int terminal = newTerminal();
    int document = 0;
    for (auto _ : state) {
        state.PauseTiming();
        compose(terminal, ++document);
        state.ResumeTiming();
        if (!book()) {
            state.SkipWithError("booking failed");
            return;
        }
    }
}
