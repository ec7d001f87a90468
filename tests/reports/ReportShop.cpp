#include "ReportShop.h"

#include "signon/globals.h"
#include "support/sale/BookSale.h"

void ReportShop::SetUp() {
    ShopSession::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    globals().dwmc = QStringLiteral("星光电脑");
    insertParts({
        {"100001", "CPU", "英特尔", "i5-12400F", "100.00", "80.00", 50, "代理", "CPU"},
        {"100002", "内存", "金士顿", "DDR4 16G", "250.50", "200.00", 50, "代理", "内存"},
    });
}

void ReportShop::sell(const QString& zjh, const QDate& date, const QStringList& parts,
                      const QString& cje, const QString& jsr) {
    QList<testsupport::SaleLine> lines;
    for (const QString& xlh : parts)
        lines.append(
            {.xlh = xlh,
             .xgsj =
                 date.toString(QStringLiteral("yyyy/MM/dd")) +
                 QStringLiteral(" 10:00:%1 00").arg(++lineNumber % 60, 2, 10, QLatin1Char('0'))});
    SaleBooking::Deal deal;
    deal.number = zjh;
    deal.customer = QStringLiteral("张三");
    deal.salesman = jsr;
    deal.dealAmount = cje;
    deal.today = date;
    testsupport::bookSale(globals().sqlca, lines, deal);
}

void ReportShop::addLine(const Line& line) {
    const QString xgsj =
        line.rq + QStringLiteral(" 09:%1:00 00").arg(++lineNumber % 60, 2, 10, QLatin1Char('0'));
    const QVariant inPrice = line.in_price.isEmpty() ? QVariant() : QVariant(line.in_price);
    run(QStringLiteral("INSERT INTO khb (zjh, pjmc, pp, gg, dj, sl, je, xgsj, xm, rq, jsr, "
                       "in_price, xlh, cje, sje) "
                       "VALUES (?, 'CPU', '英特尔', 'i5', ?, ?, ?, ?, ?, ?, ?, ?, '100001', ?, ?)"),
        {line.zjh, line.je, line.sl, line.je, xgsj, line.xm, line.rq, line.jsr, inPrice, line.cje,
         line.sje});
}

void ReportShop::addMovement(const QString& xlh, const QString& dz, const QString& rq, int jckl,
                             const QString& je) {
    const QString xgsj =
        rq + QStringLiteral(" 11:%1:00 00").arg(++lineNumber % 60, 2, 10, QLatin1Char('0'));
    run(QStringLiteral(
            "INSERT INTO pjllb (zjh, gys, rq, pjmc, pp, gg, dj, in_price, jckl, je, "
            "sl, xgsj, jsr, xlh, dz) "
            "SELECT ?, '张三', ?, pjmc, pp, gg, dj, in_price, ?, ?, sl, ?, '李四', xlh, ? "
            "FROM pjb WHERE xlh = ?"),
        {QStringLiteral("2401%1").arg(lineNumber, 8, 10, QLatin1Char('0')), rq, jckl, je, xgsj, dz,
         xlh});
}

void ReportShop::addDeal(const QString& zjh, const QString& cjrq, const QString& cje,
                         const QString& cbe, const QString& sje, const QString& jsr,
                         const QString& bz) {
    run(QStringLiteral("INSERT INTO fyzb (zjh, xm, cje, cbe, sje, cjrq, yfk, bjj1, bjj2, jsr, bz) "
                       "VALUES (?, '张三', ?, ?, ?, ?, 0, 0, 0, ?, ?)"),
        {zjh, cje, cbe, sje, cjrq, jsr, bz});
}

QString ReportShop::printedText() const {
    if (host.prints().isEmpty())
        return {};
    return testsupport::pdfText(host.prints().last().pdfFile);
}
