#include "ReportShop.h"

#include <QProcess>

#include "platform/dw/DataStore.h"
#include "quotation/SaleBooking.h"
#include "signon/globals.h"

void ReportShop::SetUp() {
    SessionTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    globals().dwmc = QStringLiteral("星光电脑");
    const QString part = QStringLiteral(
        "INSERT INTO pjb (xlh, pjmc, pp, gg, dj, in_price, sl, pxq, gys, lx) "
        "VALUES (?, ?, ?, ?, ?, ?, 50, '三年', '代理', ?)");
    run(part, {"100001", "CPU", "英特尔", "i5-12400F", "100.00", "80.00", "CPU"});
    run(part, {"100002", "内存", "金士顿", "DDR4 16G", "250.50", "200.00", "内存"});
}

void ReportShop::sell(const QString& zjh, const QDate& date, const QStringList& parts,
                      const QString& cje, const QString& jsr) {
    platform::DataStore dw_2(QStringLiteral("dw_new_pj_temp_1"));
    platform::DataStore dw_3(QStringLiteral("dw_new_khsj"));
    platform::DataStore dw_6(QStringLiteral("dw_spllb"));
    platform::DataStore dw_8(QStringLiteral("dw_xsfyzb"));
    SaleBooking booking(globals().sqlca, dw_2, dw_3, dw_6, dw_8);
    for (const QString& xlh : parts) {
        QList<QVariantList> found;
        globals().sqlca.select(
            QStringLiteral("SELECT pjmc, pp, gg, dj, pxq, gys, in_price FROM pjb WHERE xlh = ?"),
            {xlh}, found);
        ASSERT_EQ(found.size(), 1) << xlh.toStdString();
        const QVariantList& p = found.first();
        const int row = dw_2.insertRow(0);
        dw_2.setItem(row, QStringLiteral("xlh"), xlh);
        dw_2.setItem(row, QStringLiteral("pjmc"), p[0]);
        dw_2.setItem(row, QStringLiteral("pp"), p[1]);
        dw_2.setItem(row, QStringLiteral("gg"), p[2]);
        dw_2.setItem(row, QStringLiteral("dj"), p[3]);
        dw_2.setItem(row, QStringLiteral("sl"), 1);
        dw_2.setItem(row, QStringLiteral("je"), p[3]);
        dw_2.setItem(row, QStringLiteral("pxq"), p[4]);
        dw_2.setItem(
            row, QStringLiteral("xgsj"),
            date.toString(QStringLiteral("yyyy/MM/dd")) +
                QStringLiteral(" 10:00:%1 00").arg(++lineNumber % 60, 2, 10, QLatin1Char('0')));
        dw_2.setItem(row, QStringLiteral("gys"), p[5]);
        dw_2.setItem(row, QStringLiteral("in_price"), p[6]);
    }
    SaleBooking::Deal deal;
    deal.sle_1 = zjh;
    deal.sle_2 = QStringLiteral("张三");
    deal.sle_5 = jsr;
    deal.em_1 = cje;
    deal.today = date;
    const SaleBooking::Outcome outcome = booking.book(deal);
    ASSERT_EQ(outcome.status, SaleBooking::Status::Booked)
        << outcome.dbErrors.join(QLatin1Char('\n')).toStdString();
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
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), host.prints().last().pdfFile, QStringLiteral("-")});
    pdftotext.waitForFinished(30000);
    return printable(QString::fromUtf8(pdftotext.readAllStandardOutput()));
}

// pdftotext gives some ideographs as their radical forms; compatibility normalisation and the
// one radical without a decomposition used here bring them back.
QString ReportShop::printable(const QString& text) {
    return text.normalized(QString::NormalizationForm_KC).replace(QChar(0x2EDA), QChar(0x9875));
}

QStringList ReportShop::messageTexts() const {
    QStringList texts;
    for (const testsupport::MessageBoxCall& box : host.messageBoxes())
        texts << box.text;
    return texts;
}
