#include "transfers/TransferAmounts.h"

#include "catalogue/uf_numtochinese.h"
#include "platform/dw/DataWindow.h"
#include "platform/text/Strings.h"

std::optional<QuotationRecalculation::Result> TransferAmounts::recalculate(
    platform::DataWindow& dw_2, const QuotationRecalculation::Fields& fields,
    const QString& pbIni) {
    std::optional<QuotationRecalculation::Result> result =
        QuotationRecalculation::recalculate(dw_2, fields, pbIni);
    if (!result)
        return result;
    dw_2.setProperty(QStringLiteral("t_10.Text"), QStringLiteral("出纳员："));
    return result;
}

void TransferAmounts::typed(platform::DataWindow& dw_2, const QString& em_1) {
    dw_2.setProperty(QStringLiteral("t_cj.Text"), em_1);
    dw_2.setProperty(QStringLiteral("t_5.Text"),
                     QStringLiteral("成交金额大写(￥)") + uf_numtochinese(platform::dec(em_1)));
}
