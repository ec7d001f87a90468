#include "StockQueryTest.h"

#include <QApplication>
#include <QMouseEvent>
#include <QProcess>

#include "platform/dw/view/DataWindowControl.h"
#include "platform/ui/Window.h"
#include "signon/globals.h"

void StockQueryTest::SetUp() {
    SessionTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    globals().dwmc = QStringLiteral("星光电脑");
    globals().g_operater = QStringLiteral("李四");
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
    run(QStringLiteral("INSERT INTO pjb (xlh, pjmc, pp, gg, dj, in_price, sl, pxq, gys, lx, dhj) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, '一年', '英特尔代理', ?, 0)"),
        {xlh, pjmc, pp, gg, dj, in_price, sl, lx});
}

void StockQueryTest::addSupplier(const QString& name) {
    run(QStringLiteral("INSERT INTO gys (gsmc) VALUES (?)"), {name});
}

void StockQueryTest::openAndShow(platform::Window* window) {
    window->runOpen();
    window->show();
    QApplication::setActiveWindow(window);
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

void StockQueryTest::click(platform::DataWindowControl& list, int row, const char* column) {
    QWidget* target = list.viewport();
    const QPoint point =
        row == 0 ? QPoint(20, 4) : list.itemRect(row, QString::fromLatin1(column)).center();
    const QPointF global = target->mapToGlobal(QPointF(point));
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(point), global, Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(point), global, Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(target, &up);
}

QStringList StockQueryTest::printedSheets(int index) const {
    QProcess pdftotext;
    pdftotext.start(
        QStringLiteral("pdftotext"),
        {QStringLiteral("-layout"), host.prints().at(index).pdfFile, QStringLiteral("-")});
    if (!pdftotext.waitForFinished())
        return {};
    const QString text = asPrinted(QString::fromUtf8(pdftotext.readAllStandardOutput()));
    QStringList sheets = text.split(u'\f');
    if (!sheets.isEmpty() && sheets.last().trimmed().isEmpty())
        sheets.removeLast();
    return sheets;
}

// The PDF's text maps some ideographs to radicals of the same look and full-width punctuation
// to ASCII; both sides of a comparison are brought to that one form.
QString StockQueryTest::asPrinted(const QString& text) {
    return text.normalized(QString::NormalizationForm_KC).replace(QChar(0x2EDA), QChar(0x9875));
}
