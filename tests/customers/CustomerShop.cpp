#include "CustomerShop.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QtTest/QTest>

#include "platform/dw/DataStore.h"
#include "platform/dw/view/DataWindowControl.h"
#include "quotation/SaleBooking.h"
#include "signon/globals.h"
#include "support/host/UserInput.h"

void CustomerShop::SetUp() {
    SessionTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    globals().dwmc = QStringLiteral("星光电脑");
    const QString part = QStringLiteral(
        "INSERT INTO pjb (xlh, pjmc, pp, gg, dj, in_price, sl, pxq, gys, lx) "
        "VALUES (?, ?, ?, ?, ?, ?, 50, '三年', ?, ?)");
    run(part, {"100001", "CPU", "英特尔", "i5-12400F", "1099.00", "900.00", "英特尔代理", "CPU"});
    run(part, {"100002", "内存", "金士顿", "DDR4 16G", "399.00", "320.00", "金士顿代理", "内存"});
    run(part, {"100003", "硬盘", "西数", "1T SSD", "499.50", "400.00", "西数代理", "硬盘"});
}

void CustomerShop::sell(const Sale& sale) {
    platform::DataStore dw_2(QStringLiteral("dw_new_pj_temp_1"));
    platform::DataStore dw_3(QStringLiteral("dw_new_khsj"));
    platform::DataStore dw_6(QStringLiteral("dw_spllb"));
    platform::DataStore dw_8(QStringLiteral("dw_xsfyzb"));
    SaleBooking booking(globals().sqlca, dw_2, dw_3, dw_6, dw_8);
    int second = 0;
    for (const QString& xlh : sale.parts) {
        const QList<QVariantList> found = rows(
            QStringLiteral("SELECT pjmc, pp, gg, dj, pxq, gys, in_price FROM pjb WHERE xlh = ?"),
            {xlh});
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
        dw_2.setItem(row, QStringLiteral("xgsj"),
                     sale.date.toString(QStringLiteral("yyyy/MM/dd")) +
                         QStringLiteral(" 10:00:%1 00").arg(++second, 2, 10, QLatin1Char('0')));
        dw_2.setItem(row, QStringLiteral("gys"), p[5]);
        dw_2.setItem(row, QStringLiteral("in_price"), p[6]);
    }
    SaleBooking::Deal deal;
    deal.sle_1 = sale.zjh;
    deal.sle_2 = sale.xm;
    deal.sle_3 = sale.dh;
    deal.sle_4 = sale.dz;
    deal.sle_5 = sale.jsr;
    deal.em_1 = sale.cje;
    deal.cbx_2 = !sale.prepaid.isEmpty();
    deal.em_2 = sale.prepaid;
    deal.today = sale.date;
    const SaleBooking::Outcome outcome = booking.book(deal);
    ASSERT_EQ(outcome.status, SaleBooking::Status::Booked)
        << outcome.dbErrors.join(QLatin1Char('\n')).toStdString();
}

QList<QVariantList> CustomerShop::rows(const QString& sql, const QVariantList& params) {
    QList<QVariantList> result;
    platform::Transaction& sqlca = globals().sqlca;
    EXPECT_EQ(sqlca.select(sql, params, result), 0) << testsupport::describe(sqlca);
    sqlca.commit();
    return result;
}

QStringList CustomerShop::messageTexts() const {
    QStringList texts;
    for (const testsupport::MessageBoxCall& box : host.messageBoxes())
        texts << box.text;
    return texts;
}

QPoint CustomerShop::pointOf(platform::DataWindowControl* list, int row, const char* column) const {
    if (row == 0)
        return QPoint(20, 70);
    return list->itemRect(row, QString::fromLatin1(column)).center();
}

void CustomerShop::press(platform::DataWindowControl* list, int row, const char* column,
                         bool twice) {
    QWidget* target = list->viewport();
    const QPointF at(pointOf(list, row, column));
    const QPointF global = target->mapToGlobal(at);
    QMouseEvent down(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QMouseEvent up(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(target, &down);
    QApplication::sendEvent(target, &up);
    if (!twice)
        return;
    QMouseEvent again(QEvent::MouseButtonDblClick, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &again);
    QApplication::sendEvent(target, &up);
}

void CustomerShop::click(platform::DataWindowControl* list, int row, const char* column) {
    press(list, row, column, false);
}

void CustomerShop::doubleClick(platform::DataWindowControl* list, int row, const char* column) {
    press(list, row, column, true);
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
