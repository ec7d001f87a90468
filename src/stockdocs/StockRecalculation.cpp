#include "stockdocs/StockRecalculation.h"

#include <QVariant>

#include <exception>
#include <optional>

#include "documents/QuotationRecalculation.h"
#include "platform/dw/ColumnType.h"
#include "platform/dw/DataWindow.h"
#include "platform/sys/Host.h"
#include "platform/text/Decimal.h"

using platform::DataWindow;
using platform::Decimal;

namespace {

void setText(DataWindow& dw_2, const char* object, const QString& text) {
    dw_2.setProperty(QString::fromLatin1(object) + QStringLiteral(".Text"), text);
}

const platform::ColumnType money{platform::ColumnType::Kind::Decimal, 2};

// in_price x sl of a line with both, as an amount column holds it; nullopt when it does not fit.
std::optional<Decimal> amountOf(const DataWindow& dw_2, int row) {
    try {
        const Decimal amount = dw_2.getItemDecimal(row, QStringLiteral("in_price")) *
                               dw_2.getItemDecimal(row, QStringLiteral("sl"));
        return money.fits(amount.toVariant()) ? std::optional<Decimal>(amount) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool hasPriceAndQuantity(const DataWindow& dw_2, int row) {
    return !dw_2.getItem(row, QStringLiteral("in_price")).isNull() &&
           !dw_2.getItem(row, QStringLiteral("sl")).isNull();
}

// Writes je = in_price x sl into every line; the sum of the amounts, without value from the
// first line that has none (or whose amount, or the sum with it, no amount column holds).
std::optional<Decimal> lineAmounts(DataWindow& dw_2) {
    std::optional<Decimal> total = Decimal();
    const int n = dw_2.rowCount();
    for (int row = 1; row <= n; ++row) {
        const std::optional<Decimal> amount =
            hasPriceAndQuantity(dw_2, row) ? amountOf(dw_2, row) : std::nullopt;
        dw_2.setItem(row, QStringLiteral("je"), amount ? amount->toVariant() : QVariant());
        if (total && amount && money.fits((*total + *amount).toVariant()))
            *total += *amount;
        else
            total.reset();
    }
    return total;
}

}  // namespace

QString StockRecalculation::amountFault(const DataWindow& dw_2) {
    for (int row = 1; row <= dw_2.rowCount(); ++row) {
        if (hasPriceAndQuantity(dw_2, row) && !amountOf(dw_2, row))
            return QStringLiteral("第%1行的金额 %2 × %3 超出可记录的范围，请改正进价或数量！")
                .arg(row)
                .arg(dw_2.getItemDecimal(row, QStringLiteral("in_price")).toString(),
                     dw_2.getItemDecimal(row, QStringLiteral("sl")).toString());
    }
    return {};
}

void StockRecalculation::recalculate(DataWindow& dw_2, const Fields& fields) {
    dw_2.acceptText();
    const std::optional<Decimal> total = lineAmounts(dw_2);
    dw_2.acceptText();
    if (const QString fault = amountFault(dw_2); !fault.isEmpty())
        platform::host().messageBox(QStringLiteral("提示"), fault, platform::Icon::Exclamation);
    setText(
        dw_2, "t_5",
        total ? QuotationRecalculation::capitalsLine(*total) : QStringLiteral("合计金额大写(￥)"));
    setText(dw_2, "t_6", QStringLiteral("单据号：") + fields.sle_1);
    setText(dw_2, "t_7", QStringLiteral("购入公司：") + fields.ddlb_1);
    setText(dw_2, "t_8", QStringLiteral("购入时间：") + fields.em_1);
    setText(dw_2, "t_9", QStringLiteral("操作员：") + fields.g_operater);
    setText(dw_2, "t_10", QStringLiteral("出纳员："));
}
