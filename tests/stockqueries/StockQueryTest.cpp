#include "StockQueryTest.h"

#include "platform/dw/view/DataWindowControl.h"
#include "signon/globals.h"

void StockQueryTest::SetUp() {
    ShopSession::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    globals().dwmc = QStringLiteral("星光电脑");
    host.setToday(QDate(2024, 5, 17));
}

void StockQueryTest::addPurchaseLine(const PurchaseLine& line) {
    ++lines_;
    const QString entered = QStringLiteral("2024/05/17");
    run(QStringLiteral("INSERT INTO jkb (zjh, pjmc, pp, gg, dj, sl, je, pxq, xgsj, gys, in_price, "
                       "dz, dh, rq, jsr, xlh, fkbz, fksj) VALUES (?, ?, '英特尔', 'i5', 1200, ?, "
                       "?, '三年', ?, ?, 100, ?, ?, ?, '李四', '100001', ?, ?)"),
        {line.zjh, line.pjmc, line.sl, line.je,
         QStringLiteral("2024/05/17 09:00:%1 00").arg(lines_, 2, 10, QLatin1Char('0')),
         line.gys.isNull() ? QVariant() : QVariant(line.gys), entered, line.rq, line.rq, line.fkbz,
         line.fksj});
}

void StockQueryTest::addMovement(const QString& xlh, const QString& xgsj, const QString& rq,
                                 const QString& dz, int jckl, int sl) {
    run(QStringLiteral("INSERT INTO pjllb (zjh, gys, rq, pjmc, pp, gg, dj, in_price, jckl, je, sl, "
                       "xgsj, jsr, xlh, dz) VALUES ('240101000001', '英特尔代理', ?, 'CPU', "
                       "'英特尔', 'i5', 1200, 900, ?, ?, ?, ?, '李四', ?, ?)"),
        {rq, jckl, jckl * 900, sl, xgsj, xlh, dz});
}

void StockQueryTest::addPart(const QString& xlh, const QString& lx, const QString& pjmc,
                             const QString& pp, const QString& gg, const QString& dj,
                             const QString& in_price, int sl) {
    insertParts({{.xlh = xlh,
                  .pjmc = pjmc,
                  .pp = pp,
                  .gg = gg,
                  .dj = dj,
                  .in_price = in_price,
                  .sl = sl,
                  .gys = QStringLiteral("英特尔代理"),
                  .lx = lx,
                  .dhj = 0,
                  .pxq = QStringLiteral("一年")}});
}

QStringList StockQueryTest::column(const platform::DataWindowControl& list, const char* column) {
    QStringList values;
    for (int row = 1; row <= list.rowCount(); ++row)
        values.append(list.getItemString(row, QString::fromLatin1(column)));
    return values;
}

QString StockQueryTest::text(const platform::DataWindowControl& list, const char* object) {
    return list.describe(QString::fromLatin1(object) + QStringLiteral(".Text"));
}

QStringList StockQueryTest::printedSheets(int index) const {
    return testsupport::pdfSheets(host.prints().at(index).pdfFile);
}
