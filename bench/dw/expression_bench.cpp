#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

#include "platform/dw/Expression.h"
#include "platform/dw/ExpressionContext.h"
#include "platform/dw/SortCriteria.h"
#include "platform/text/Decimal.h"

using platform::Decimal;
using platform::Expression;
using platform::SortCriteria;

namespace {

// Columns held as QVariants, one vector per column, as a row buffer would give them.
class ColumnsContext : public platform::ExpressionContext {
  public:
    explicit ColumnsContext(QStringList names)
        : names_(std::move(names)), columns_(names_.size()) {}

    int columnIndex(const QString& name) const override {
        for (int i = 0; i < names_.size(); ++i) {
            if (names_[i].compare(name, Qt::CaseInsensitive) == 0)
                return i + 1;
        }
        return 0;
    }
    QVariant value(int row, int column) const override { return columns_[column - 1][row - 1]; }
    const QVariant* storedValue(int row, int column) const override {
        return &columns_[column - 1][row - 1];
    }
    int rowCount() const override { return columns_.empty() ? 0 : int(columns_[0].size()); }
    int currentRow() const override { return 1; }
    quint64 dataVersion() const override { return version_; }

    std::vector<QVariant>& column(int number) { return columns_[number - 1]; }
    void touch() { ++version_; }

  private:
    QStringList names_;
    std::vector<std::vector<QVariant>> columns_;
    quint64 version_ = 0;
};

// A million sales lines: amounts with two decimals, every hundredth one null.
ColumnsContext& salesLines() {
    static ColumnsContext lines = [] {
        ColumnsContext context({"je"});
        std::vector<QVariant>& je = context.column(1);
        je.reserve(1'000'000);
        for (int i = 0; i < 1'000'000; ++i) {
            je.push_back(i % 100 == 0 ? QVariant()
                                      : QVariant::fromValue(Decimal::fromUnits(i % 99'999, 2)));
        }
        return context;
    }();
    return lines;
}

// Fifty thousand parts: name, brand, model and stock.
ColumnsContext& parts() {
    static ColumnsContext list = [] {
        static const char* const names[] = {"内存", "硬盘", "主板", "显卡", "光驱"};
        static const char* const brands[] = {"金士顿", "希捷", "华硕", "三星", "现代", "技嘉"};
        ColumnsContext context({"pjmc", "pp", "gg", "sl"});
        for (int i = 0; i < 50'000; ++i) {
            context.column(1).push_back(QString::fromUtf8(names[i % 5]));
            context.column(2).push_back(QString::fromUtf8(brands[(i / 7) % 6]));
            context.column(3).push_back(QStringLiteral("型号 %1").arg((i * 7919) % 10'007));
            context.column(4).push_back(qint64(i % 13 - 3));
        }
        return context;
    }();
    return list;
}

void BM_SumForAll_1M(benchmark::State& state) {
    ColumnsContext& lines = salesLines();
    const Expression sum = Expression::compile("sum(je for all)", lines);
    for (auto _ : state) {
        lines.touch();
        benchmark::DoNotOptimize(sum.evaluate(lines, 1));
    }
    state.SetItemsProcessed(state.iterations() * lines.rowCount());
}
BENCHMARK(BM_SumForAll_1M)->Unit(benchmark::kMillisecond);

void BM_Filter_50k(benchmark::State& state) {
    ColumnsContext& list = parts();
    const Expression filter = Expression::compile("pjmc='内存' and sl > 0", list);
    for (auto _ : state) {
        int kept = 0;
        for (int row = 1; row <= list.rowCount(); ++row)
            kept += filter.isTrue(list, row) ? 1 : 0;
        benchmark::DoNotOptimize(kept);
    }
    state.SetItemsProcessed(state.iterations() * list.rowCount());
}
BENCHMARK(BM_Filter_50k)->Unit(benchmark::kMillisecond);

void BM_Sort_50k(benchmark::State& state) {
    ColumnsContext& list = parts();
    SortCriteria criteria = SortCriteria::parse("pp A,gg A");
    criteria.bind(list);
    for (auto _ : state)
        benchmark::DoNotOptimize(criteria.sortedRows(list));
    state.SetItemsProcessed(state.iterations() * list.rowCount());
}
BENCHMARK(BM_Sort_50k)->Unit(benchmark::kMillisecond);

void BM_RowColour_50k(benchmark::State& state) {
    ColumnsContext& list = parts();
    const Expression colour = Expression::compile(
        "if (sl<0,rgb(250,50,80),if (mod(getrow(),2)=0,rgb(255,255,255),rgb(180,255,200)))", list);
    for (auto _ : state) {
        for (int row = 1; row <= list.rowCount(); ++row)
            benchmark::DoNotOptimize(colour.evaluate(list, row));
    }
    state.SetItemsProcessed(state.iterations() * list.rowCount());
}
BENCHMARK(BM_RowColour_50k)->Unit(benchmark::kMillisecond);

}  // namespace
