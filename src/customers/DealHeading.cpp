#include "customers/DealHeading.h"

#include "catalogue/uf_numtochinese.h"
#include "platform/dw/DataWindow.h"
#include "platform/text/Strings.h"

void DealHeading::showOn(platform::DataWindow& sheet) const {
    sheet.setProperty(QStringLiteral("t_5.Text"),
                      QStringLiteral("成交金额大写(￥)") + uf_numtochinese(cje));
    sheet.setProperty(QStringLiteral("t_6.Text"), QStringLiteral("系列号：") + shownNumber);
    sheet.setProperty(QStringLiteral("t_7.Text"), QStringLiteral("姓名：") + xm);
    sheet.setProperty(QStringLiteral("t_8.Text"), QStringLiteral("电话：") + dh);
    sheet.setProperty(QStringLiteral("t_9.Text"), QStringLiteral("业务员：") + jsr);
    sheet.setProperty(QStringLiteral("t_cj.Text"), platform::string(cje, QStringLiteral("0.00")));
}
