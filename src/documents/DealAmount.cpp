#include "documents/DealAmount.h"

#include "documents/QuotationRecalculation.h"
#include "documents/SalesTax.h"
#include "platform/dw/DataWindow.h"
#include "platform/sys/Host.h"
#include "platform/text/Strings.h"

QString DealAmount::taxInclusive(platform::DataWindow& dw_2, const QString& em_1, float r_slv) {
    const std::optional<platform::Decimal> inclusive =
        SalesTax::taxInclusive(platform::dec(em_1), r_slv);
    if (!inclusive) {
        platform::host().messageBox(
            QStringLiteral("提示"),
            QStringLiteral("成交金额 %1 含税后超出可记录的范围，请改正成交金额！").arg(em_1),
            platform::Icon::Exclamation);
        return em_1;
    }
    const QString amount = platform::string(*inclusive, QStringLiteral("0.00"));
    typed(dw_2, amount);
    dw_2.setProperty(QStringLiteral("t_12.Text"), QStringLiteral("成交金额（含税）："));
    return amount;
}

void DealAmount::withoutTax(platform::DataWindow& dw_2) {
    dw_2.setProperty(QStringLiteral("t_12.Text"), QStringLiteral("成交金额："));
}

void DealAmount::typed(platform::DataWindow& dw_2, const QString& em_1) {
    dw_2.setProperty(QStringLiteral("t_cj.Text"), em_1);
    dw_2.setProperty(QStringLiteral("t_5.Text"),
                     QuotationRecalculation::capitalsLine(platform::dec(em_1)));
}
