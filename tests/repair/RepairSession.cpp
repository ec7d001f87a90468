#include "RepairSession.h"

#include <QApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QRegularExpression>

#include "platform/dw/DataStore.h"
#include "platform/dw/view/DataWindowControl.h"
#include "quotation/SaleBooking.h"
#include "signon/globals.h"

void RepairSession::SetUp() {
    SessionTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    Globals& g = globals();
    g.ls_dir = programDir.path();
    g.dwmc = QStringLiteral("星光电脑");
    g.g_operater = QStringLiteral("李四");
    const QString part = QStringLiteral(
        "INSERT INTO pjb (xlh, pjmc, pp, gg, dj, in_price, sl, pxq, gys, lx) "
        "VALUES (?, ?, ?, ?, ?, ?, 50, ?, ?, ?)");
    run(part,
        {"100001", "CPU", "英特尔", "i5-12400F", "1099.00", "900.00", "三年", "英特尔代理", "CPU"});
    run(part,
        {"100002", "内存", "金士顿", "DDR4 16G", "399.00", "320.00", "一年", "金士顿代理", "内存"});
}

void RepairSession::bookSale(const QString& zjh, const QString& xm, const QString& dh,
                             const QString& jsr, const char* cje, const QList<Line>& lines) {
    platform::DataStore dw_2(QStringLiteral("dw_new_pj_temp_1"));
    platform::DataStore dw_3(QStringLiteral("dw_new_khsj"));
    platform::DataStore dw_6(QStringLiteral("dw_spllb"));
    platform::DataStore dw_8(QStringLiteral("dw_xsfyzb"));
    platform::Transaction& sqlca = globals().sqlca;
    for (const Line& line : lines) {
        QVariantList part;
        ASSERT_EQ(sqlca.selectInto(QStringLiteral("SELECT pjmc, pp, gg, pxq, gys, in_price FROM "
                                                  "pjb WHERE xlh = ?"),
                                   {line.xlh}, part),
                  0);
        const platform::Decimal dj = *platform::Decimal::fromString(QString::fromLatin1(line.dj));
        const int row = dw_2.insertRow(0);
        dw_2.setItem(row, QStringLiteral("xlh"), line.xlh);
        dw_2.setItem(row, QStringLiteral("pjmc"), part.value(0));
        dw_2.setItem(row, QStringLiteral("pp"), part.value(1));
        dw_2.setItem(row, QStringLiteral("gg"), part.value(2));
        dw_2.setItem(row, QStringLiteral("pxq"), part.value(3));
        dw_2.setItem(row, QStringLiteral("gys"), part.value(4));
        dw_2.setItem(row, QStringLiteral("in_price"), part.value(5));
        dw_2.setItem(row, QStringLiteral("dj"), dj);
        dw_2.setItem(row, QStringLiteral("sl"), line.sl);
        dw_2.setItem(row, QStringLiteral("je"), dj * line.sl);
        dw_2.setItem(row, QStringLiteral("xgsj"), line.xgsj);
    }
    SaleBooking booking(sqlca, dw_2, dw_3, dw_6, dw_8);
    SaleBooking::Deal deal;
    deal.sle_1 = zjh;
    deal.sle_2 = xm;
    deal.sle_3 = dh;
    deal.sle_4 = QStringLiteral("北京路1号");
    deal.sle_5 = jsr;
    deal.em_1 = QString::fromLatin1(cje);
    deal.d_cb = *platform::Decimal::fromString(QStringLiteral("1000.00"));
    deal.r_slv = 6.0f;
    deal.today = QDate(2024, 3, 5);
    const SaleBooking::Outcome outcome = booking.book(deal);
    ASSERT_EQ(outcome.status, SaleBooking::Status::Booked)
        << outcome.dbErrors.join(u'\n').toStdString();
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

QStringList RepairSession::messages() const {
    QStringList texts;
    for (const testsupport::MessageBoxCall& call : host.messageBoxes())
        texts.append(call.text);
    return texts;
}

namespace {

// The PDF's fonts map some characters to their radical forms (⼯ for 工, ⼾ for 户, ⻔ for 门, ⻚
// for 页), so both sides are compared in compatibility form with those radicals put back.
QString comparable(const QString& text) {
    QString plain = text.normalized(QString::NormalizationForm_KC);
    plain.replace(QChar(0x6236), QChar(0x6237));
    plain.replace(QChar(0x2ed4), QChar(0x95e8));
    plain.replace(QChar(0x2eda), QChar(0x9875));
    return plain;
}

}  // namespace

void RepairSession::expectPrinted(const QString& pdf, const QStringList& texts) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(process.waitForFinished(30000));
    QString sheet = QString::fromUtf8(process.readAllStandardOutput());
    sheet.remove(QRegularExpression(QStringLiteral("\\s")));
    sheet = comparable(sheet);
    for (const QString& text : texts)
        EXPECT_TRUE(sheet.contains(comparable(text)))
            << text.toStdString() << " not in " << sheet.toStdString();
}

QPoint RepairSession::pointOf(platform::DataWindowControl* list, int row,
                              const char* column) const {
    if (row == 0)
        return QPoint(20, 8);
    if (row < 0)
        return QPoint(20, list->viewport()->height() - 4);
    return list->itemRect(row, QString::fromLatin1(column)).center();
}

void RepairSession::press(platform::DataWindowControl* list, QPoint point, bool twice) {
    QWidget* target = list->viewport();
    const QPointF global = target->mapToGlobal(QPointF(point));
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(point), global, Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(point), global, Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(target, &up);
    if (!twice)
        return;
    QMouseEvent again(QEvent::MouseButtonDblClick, QPointF(point), global, Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &again);
    QApplication::sendEvent(target, &up);
}

void RepairSession::click(platform::DataWindowControl* list, int row, const char* column) {
    press(list, pointOf(list, row, column), false);
}

void RepairSession::doubleClick(platform::DataWindowControl* list, int row, const char* column) {
    press(list, pointOf(list, row, column), true);
}
