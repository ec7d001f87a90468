#include "RepairSession.h"

#include <QRegularExpression>

#include "signon/globals.h"
#include "support/window/PrintedText.h"

void RepairSession::SetUp() {
    ShopSession::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    globals().dwmc = QStringLiteral("星光电脑");
    QList<Part> parts{
        {"100001", "CPU", "英特尔", "i5-12400F", "1099.00", "900.00", 50, "英特尔代理", "CPU"},
        {"100002", "内存", "金士顿", "DDR4 16G", "399.00", "320.00", 50, "金士顿代理", "内存"},
    };
    parts[1].pxq = QStringLiteral("一年");
    insertParts(parts);
}

void RepairSession::bookSale(const QString& zjh, const QString& xm, const QString& dh,
                             const QString& jsr, const char* cje, const QList<Line>& lines) {
    SaleBooking::Deal deal;
    deal.number = zjh;
    deal.customer = xm;
    deal.telephone = dh;
    deal.address = QStringLiteral("北京路1号");
    deal.salesman = jsr;
    deal.dealAmount = QString::fromLatin1(cje);
    deal.cost = *platform::Decimal::fromString(QStringLiteral("1000.00"));
    deal.taxRate = 6.0f;
    deal.today = QDate(2024, 3, 5);
    testsupport::bookSale(globals().sqlca, lines, deal);
}

void RepairSession::addOrder(const QString& wxh, const QString& zjh, const QVariantMap& values) {
    run(QStringLiteral("INSERT INTO wxpgb (wxh, xm, dh, zjh, gmrq, pxq, fwf, pjf, dyf, jbz) "
                       "VALUES (?, '张三', '13800000000', ?, '2024/03/05', '三年', 0, 0, 0, '0')"),
        {wxh, zjh});
    for (auto it = values.begin(); it != values.end(); ++it)
        run(QStringLiteral("UPDATE wxpgb SET ") + it.key() + QStringLiteral(" = ? WHERE wxh = ?"),
            {it.value(), wxh});
}

QVariant RepairSession::orderValue(const QString& wxh, const char* column) {
    return value(QStringLiteral("SELECT ") + QString::fromLatin1(column) +
                     QStringLiteral(" FROM wxpgb WHERE wxh = ?"),
                 {wxh});
}

void RepairSession::expectPrinted(const QString& pdf, const QStringList& texts) {
    QString sheet = testsupport::pdfText(pdf);
    sheet.remove(QRegularExpression(QStringLiteral("\\s")));
    for (const QString& text : texts)
        EXPECT_TRUE(sheet.contains(testsupport::printable(text)))
            << text.toStdString() << " not in " << sheet.toStdString();
}
