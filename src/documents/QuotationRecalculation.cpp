#include "documents/QuotationRecalculation.h"

#include "catalogue/uf_cb.h"
#include "catalogue/uf_numtochinese.h"
#include "platform/dw/DataWindow.h"
#include "platform/sys/Profile.h"
#include "platform/text/Strings.h"

using platform::DataWindow;
using platform::Decimal;

namespace {

const QString other = QStringLiteral("other");

void setText(DataWindow& dw_2, const QString& object, const QString& text) {
    dw_2.setProperty(object + QStringLiteral(".Text"), text);
}

// Writes je = dj x sl into every line; the sum of the amounts.
Decimal lineAmounts(DataWindow& dw_2) {
    Decimal total;
    for (int row = 1; row <= dw_2.rowCount(); ++row) {
        const Decimal amount = dw_2.getItemDecimal(row, QStringLiteral("dj")) *
                               dw_2.getItemDecimal(row, QStringLiteral("sl"));
        dw_2.setItem(row, QStringLiteral("je"), amount);
        total += amount;
    }
    return total;
}

Decimal costTotal(const DataWindow& dw_2) {
    Decimal cost;
    for (int row = 1; row <= dw_2.rowCount(); ++row)
        cost += dw_2.getItemDecimal(row, QStringLiteral("in_price")) *
                dw_2.getItemDecimal(row, QStringLiteral("sl"));
    return cost.round(2);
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

QuotationRecalculation::Result QuotationRecalculation::recalculate(DataWindow& dw_2,
                                                                   const Fields& fields,
                                                                   const QString& pbIni) {
    dw_2.acceptText();
    Result result;
    result.total = lineAmounts(dw_2);
    result.d_cb = costTotal(dw_2);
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

Decimal QuotationRecalculation::recomputeEdit(DataWindow& dw_2, const Fields& fields) {
    dw_2.acceptText();
    const Decimal total = lineAmounts(dw_2);
    setText(dw_2, QStringLiteral("t_5"), capitalsLine(total));
    headerTexts(dw_2, fields);
    setText(dw_2, QStringLiteral("t_10"), QStringLiteral("出纳员："));
    return total;
}

QString QuotationRecalculation::capitalsLine(const Decimal& amount) {
    return QStringLiteral("合计金额大写(￥)") + uf_numtochinese(amount);
}
