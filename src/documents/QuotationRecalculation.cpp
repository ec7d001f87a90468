#include "documents/QuotationRecalculation.h"

#include <exception>
#include <optional>
#include <vector>

#include "catalogue/uf_cb.h"
#include "catalogue/uf_numtochinese.h"
#include "platform/dw/ColumnType.h"
#include "platform/dw/DataWindow.h"
#include "platform/sys/Host.h"
#include "platform/sys/Profile.h"
#include "platform/text/Strings.h"

using platform::DataWindow;
using platform::Decimal;

namespace {

const QString other = QStringLiteral("other");

void setText(DataWindow& dw_2, const QString& object, const QString& text) {
    dw_2.setProperty(object + QStringLiteral(".Text"), text);
}

const platform::ColumnType money{platform::ColumnType::Kind::Decimal, 2};

// A product or sum of amounts that an amount column can store, else nullopt.
template <typename Arithmetic>
std::optional<Decimal> amountOf(Arithmetic arithmetic) {
    try {
        const Decimal amount = arithmetic();
        return money.fits(amount.toVariant()) ? std::optional<Decimal>(amount) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// dj x sl of every line and their sum, each as an amount column stores it; or the message
// naming the first that does not fit.
struct LineAmounts {
    std::vector<Decimal> amounts;
    Decimal total;
    QString fault;
};

LineAmounts lineAmounts(const DataWindow& dw_2) {
    LineAmounts result;
    for (int row = 1; row <= dw_2.rowCount(); ++row) {
        const Decimal dj = dw_2.getItemDecimal(row, QStringLiteral("dj"));
        const Decimal sl = dw_2.getItemDecimal(row, QStringLiteral("sl"));
        const std::optional<Decimal> amount = amountOf([&] { return dj * sl; });
        if (!amount) {
            result.fault =
                QStringLiteral("第%1行的金额 %2 × %3 超出可记录的范围，请改正单价或数量！")
                    .arg(row)
                    .arg(dj.toString(), sl.toString());
            return result;
        }
        const std::optional<Decimal> total = amountOf([&] { return result.total + *amount; });
        if (!total) {
            result.fault = QStringLiteral(
                               "合计金额超出可记录的范围（加上第%1行的金额 %2 时），"
                               "请改正单价或数量！")
                               .arg(row)
                               .arg(amount->toString());
            return result;
        }
        result.amounts.push_back(*amount);
        result.total = *total;
    }
    return result;
}

// Writes the amounts into the lines; false, after saying which, when one does not fit.
std::optional<Decimal> writeLineAmounts(DataWindow& dw_2) {
    const LineAmounts lines = lineAmounts(dw_2);
    if (!lines.fault.isEmpty()) {
        platform::host().messageBox(QStringLiteral("提示"), lines.fault,
                                    platform::Icon::Exclamation);
        return std::nullopt;
    }
    for (int row = 1; row <= dw_2.rowCount(); ++row)
        dw_2.setItem(row, QStringLiteral("je"), lines.amounts[static_cast<size_t>(row - 1)]);
    return lines.total;
}

// The cost total; nullopt when it does not fit an amount.
std::optional<Decimal> costOf(const DataWindow& dw_2) {
    return amountOf([&] {
        Decimal sum;
        for (int row = 1; row <= dw_2.rowCount(); ++row)
            sum += dw_2.getItemDecimal(row, QStringLiteral("in_price")) *
                   dw_2.getItemDecimal(row, QStringLiteral("sl"));
        return sum.round(2);
    });
}

const QString costFault = QStringLiteral("成本合计超出可记录的范围，请改正进价或数量！");

// The cost total; nullopt, after saying so, when it does not fit an amount.
std::optional<Decimal> costTotal(const DataWindow& dw_2) {
    const std::optional<Decimal> cost = costOf(dw_2);
    if (!cost)
        platform::host().messageBox(QStringLiteral("提示"), costFault, platform::Icon::Exclamation);
    return cost;
}

void headerTexts(DataWindow& dw_2, const QuotationRecalculation::Fields& fields) {
    setText(dw_2, QStringLiteral("t_6"), QStringLiteral("系列号：") + fields.sle_1);
    setText(dw_2, QStringLiteral("t_7"), QStringLiteral("姓名：") + fields.sle_2);
    setText(dw_2, QStringLiteral("t_8"), QStringLiteral("电话：") + fields.sle_3);
    setText(dw_2, QStringLiteral("t_9"), QStringLiteral("业务员：") + fields.g_operater);
}

void footerTexts(DataWindow& dw_2, const QString& pbIni) {
    setText(dw_2, QStringLiteral("t_11"),
            platform::profileString(pbIni, other, QStringLiteral("footer"),
                                    QStringLiteral("公司地址：                  维修电话：")));
    if (platform::profileString(pbIni, other, QStringLiteral("smsz"), QStringLiteral("0")) !=
        QStringLiteral("1"))
        return;
    for (int i = 1; i <= 5; ++i)
        setText(dw_2, QStringLiteral("t_%1").arg(20 + i),
                platform::profileString(pbIni, other, QStringLiteral("footer%1").arg(i), {}));
}

}  // namespace

std::optional<QuotationRecalculation::Result> QuotationRecalculation::recalculate(
    DataWindow& dw_2, const Fields& fields, const QString& pbIni) {
    dw_2.acceptText();
    const std::optional<Decimal> cost = costTotal(dw_2);
    if (!cost)
        return std::nullopt;
    const std::optional<Decimal> total = writeLineAmounts(dw_2);
    if (!total)
        return std::nullopt;
    Result result;
    result.total = *total;
    result.d_cb = *cost;
    result.st_10 = platform::string((result.total - result.d_cb).round(2));
    result.st_9 = uf_cb(result.st_10);
    setText(dw_2, QStringLiteral("t_5"), capitalsLine(result.total));
    setText(dw_2, QStringLiteral("t_13"), fields.sle_1);
    headerTexts(dw_2, fields);
    setText(dw_2, QStringLiteral("t_10"), QStringLiteral("出纳员：            客户签字："));
    result.em_1 = platform::string(result.total, QStringLiteral("0.00"));
    setText(dw_2, QStringLiteral("t_cj"), result.em_1);
    footerTexts(dw_2, pbIni);
    return result;
}

std::optional<Decimal> QuotationRecalculation::recomputeEdit(DataWindow& dw_2,
                                                             const Fields& fields) {
    dw_2.acceptText();
    const std::optional<Decimal> total = writeLineAmounts(dw_2);
    if (!total)
        return std::nullopt;
    setText(dw_2, QStringLiteral("t_5"), capitalsLine(*total));
    headerTexts(dw_2, fields);
    setText(dw_2, QStringLiteral("t_10"), QStringLiteral("出纳员："));
    return total;
}

QString QuotationRecalculation::amountFault(const DataWindow& dw_2) {
    return lineAmounts(dw_2).fault;
}

QString QuotationRecalculation::refusal(const DataWindow& dw_2) {
    return costOf(dw_2) ? amountFault(dw_2) : costFault;
}

QString QuotationRecalculation::capitalsLine(const Decimal& amount) {
    return QStringLiteral("合计金额大写(￥)") + uf_numtochinese(amount);
}
