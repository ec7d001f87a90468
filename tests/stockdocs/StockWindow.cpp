#include "StockWindow.h"

#include <QApplication>
#include <QMouseEvent>

#include "platform/dw/view/DataWindowControl.h"
#include "platform/ui/TreeView.h"
#include "signon/globals.h"
#include "stockdocs/StockDocumentWindow.h"

void StockWindow::SetUp() {
    SessionTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    globals().ls_dir = programDir.path();
    globals().g_operater = QStringLiteral("李四");
    globals().dwmc = QStringLiteral("星光电脑");
    for (const QVariantList& category :
         {QVariantList{"01", 2, "CPU"}, QVariantList{"02", 2, "内存"}})
        run(QStringLiteral("INSERT INTO lxb (id, y_code, yp_name) VALUES (?, ?, ?)"), category);
    const QString part = QStringLiteral(
        "INSERT INTO pjb (xlh, pjmc, pp, gg, dj, in_price, sl, jkl, pxq, gys, lx) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, 0, '三年', ?, ?)");
    run(part,
        {"100001", "CPU", "英特尔", "i5-12400F", "1099.00", "900.00", 5, "英特尔代理", "CPU"});
    run(part, {"100002", "CPU", "AMD", "R5 5600", "899.00", "700.00", -1, "AMD代理", "CPU"});
    run(part,
        {"100003", "CPU", "英特尔", "i7-12700", "2099.00", "1800.00", 2, "英特尔代理", "CPU"});
    run(part,
        {"100004", "内存", "金士顿", "DDR4 16G", "399.00", "320.00", 10, "金士顿代理", "内存"});
    for (const char* supplier : {"华强电子", "赛格数码"})
        run(QStringLiteral("INSERT INTO gys (gsmc) VALUES (?)"), {QString::fromUtf8(supplier)});
}

void StockWindow::show(StockDocumentWindow* window) {
    w = window;
    w->runOpen();
    w->show();
    QApplication::setActiveWindow(w);
}

void StockWindow::chooseCategory(const QString& label) {
    for (int handle = 1; handle <= 1000; ++handle) {
        platform::TreeViewItem item;
        if (w->tv_1->getItem(handle, item) == 1 && item.label == label) {
            w->tv_1->selectItem(handle);
            return;
        }
    }
    ADD_FAILURE() << "no category " << label.toStdString();
}

QPoint StockWindow::pointOf(platform::DataWindowControl* list, int row, const char* column) const {
    if (row == 0)
        return QPoint(20, list->viewport()->height() - 4);
    return list->itemRect(row, QString::fromLatin1(column)).center();
}

void StockWindow::send(platform::DataWindowControl* list, QPoint point, bool twice) {
    QWidget* target = list->viewport();
    const QPointF global = target->mapToGlobal(QPointF(point));
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(point), global, Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(point), global, Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(target, &down);
    QApplication::sendEvent(target, &up);
    if (!twice)
        return;
    QMouseEvent again(QEvent::MouseButtonDblClick, QPointF(point), global, Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &again);
    QApplication::sendEvent(target, &up);
}

void StockWindow::click(platform::DataWindowControl* list, int row, const char* column) {
    send(list, pointOf(list, row, column), false);
}

void StockWindow::doubleClick(platform::DataWindowControl* list, int row, const char* column) {
    send(list, pointOf(list, row, column), true);
}

void StockWindow::addPart(int row) {
    doubleClick(w->dw_1, row);
    host.advanceClock(1000);
}

void StockWindow::edit(int row, const char* column, const QString& text) {
    w->dw_2->setRow(row);
    w->dw_2->setColumn(QString::fromLatin1(column));
    w->dw_2->setText(text);
    ASSERT_EQ(w->dw_2->acceptText(), 1);
}

QString StockWindow::sheetText(const char* object) const {
    return w->dw_2->describe(QString::fromLatin1(object) + QStringLiteral(".Text"));
}

QVariant StockWindow::stock(const char* xlh) {
    return value(QStringLiteral("SELECT sl FROM pjb WHERE xlh = ?"), {QString::fromLatin1(xlh)});
}
