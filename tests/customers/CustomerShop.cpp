#include "CustomerShop.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QtTest/QTest>

#include "signon/globals.h"
#include "support/host/UserInput.h"
#include "support/sale/BookSale.h"

void CustomerShop::SetUp() {
    ShopSession::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    globals().dwmc = QStringLiteral("星光电脑");
    insertParts({
        {"100001", "CPU", "英特尔", "i5-12400F", "1099.00", "900.00", 50, "英特尔代理", "CPU"},
        {"100002", "内存", "金士顿", "DDR4 16G", "399.00", "320.00", 50, "金士顿代理", "内存"},
        {"100003", "硬盘", "西数", "1T SSD", "499.50", "400.00", 50, "西数代理", "硬盘"},
    });
}

void CustomerShop::sell(const Sale& sale) {
    QList<testsupport::SaleLine> lines;
    for (const QString& xlh : sale.parts)
        lines.append(
            {.xlh = xlh,
             .xgsj =
                 sale.date.toString(QStringLiteral("yyyy/MM/dd")) +
                 QStringLiteral(" 10:00:%1 00").arg(lines.size() + 1, 2, 10, QLatin1Char('0'))});
    SaleBooking::Deal deal;
    deal.number = sale.zjh;
    deal.customer = sale.xm;
    deal.telephone = sale.dh;
    deal.address = sale.dz;
    deal.salesman = sale.jsr;
    deal.dealAmount = sale.cje;
    deal.prepaidOnly = !sale.prepaid.isEmpty();
    deal.prepayment = sale.prepaid;
    deal.today = sale.date;
    testsupport::bookSale(globals().sqlca, lines, deal);
}

QList<QVariantList> CustomerShop::rows(const QString& sql, const QVariantList& params) {
    QList<QVariantList> result;
    platform::Transaction& sqlca = globals().sqlca;
    EXPECT_EQ(sqlca.select(sql, params, result), 0) << testsupport::describe(sqlca);
    sqlca.commit();
    return result;
}

void CustomerShop::enter(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    testsupport::typeText(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

void CustomerShop::shoot(QWidget* window, const char* name) {
    const QString folder = qEnvironmentVariable("PACKAGING_TEST_SHOTS");
    if (!folder.isEmpty())
        window->grab().save(
            QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
}

void CustomerShop::keepPrint(const char* name) const {
    const QString folder = qEnvironmentVariable("PACKAGING_TEST_SHOTS");
    if (!folder.isEmpty() && !host.prints().isEmpty())
        QFile::copy(host.prints().last().pdfFile,
                    QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".pdf")));
}
