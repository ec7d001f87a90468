#include "stockdocs/StockRecalculation.h"

#include <QVariant>

#include <optional>

#include "documents/QuotationRecalculation.h"
#include "platform/dw/DataWindow.h"
#include "platform/text/Decimal.h"

using platform::DataWindow;
using platform::Decimal;

namespace {

void setText(DataWindow& dw_2, const char* object, const QString& text) {
    dw_2.setProperty(QString::fromLatin1(object) + QStringLiteral(".Text"), text);
}

// Writes je = in_price x sl into every line; the sum of the amounts, without value from the
// first line that has none.
std::optional<Decimal> lineAmounts(DataWindow& dw_2) {
    std::optional<Decimal> total = Decimal();
    const int n = dw_2.rowCount();
    for (int row = 1; row <= n; ++row) {
        const QString in_price = QStringLiteral("in_price");
        const QString sl = QStringLiteral("sl");
        if (dw_2.getItem(row, in_price).isNull() || dw_2.getItem(row, sl).isNull()) {
            dw_2.setItem(row, QStringLiteral("je"), QVariant());
            total.reset();
            continue;
        }
        const Decimal amount = dw_2.getItemDecimal(row, in_price) * dw_2.getItemDecimal(row, sl);
        dw_2.setItem(row, QStringLiteral("je"), amount);
        if (total)
            *total += amount;
    }
    return total;
}

}  // namespace

void StockRecalculation::recalculate(DataWindow& dw_2, const Fields& fields) {
    dw_2.acceptText();
    const std::optional<Decimal> total = lineAmounts(dw_2);
    dw_2.acceptText();
    setText(
        dw_2, "t_5",
        total ? QuotationRecalculation::capitalsLine(*total) : QStringLiteral("合计金额大写(￥)"));
    setText(dw_2, "t_6", QStringLiteral("单据号：") + fields.sle_1);
    setText(dw_2, "t_7", QStringLiteral("购入公司：") + fields.ddlb_1);
    setText(dw_2, "t_8", QStringLiteral("购入时间：") + fields.em_1);
    setText(dw_2, "t_9", QStringLiteral("操作员：") + fields.g_operater);
    setText(dw_2, "t_10", QStringLiteral("出纳员："));
}
