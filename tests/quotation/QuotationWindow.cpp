#include "QuotationWindow.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>

#include "platform/dw/view/DataWindowControl.h"
#include "platform/ui/TreeView.h"
#include "quotation/w_new_zjbj.h"
#include "signon/globals.h"

void QuotationWindow::SetUp() {
    SessionTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    globals().ls_dir = programDir.path();
    globals().g_operater = QStringLiteral("李四");
    writeIni("[other]\nsl=6\n");
    for (const QVariantList& category :
         {QVariantList{"01", 2, "CPU"}, QVariantList{"02", 2, "内存"}})
        run(QStringLiteral("INSERT INTO lxb (id, y_code, yp_name) VALUES (?, ?, ?)"), category);
    const QString part = QStringLiteral(
        "INSERT INTO pjb (xlh, pjmc, pp, gg, dj, in_price, sl, pxq, gys, cs2, dhj, lx) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, '三年', ?, ?, ?, ?)");
    run(part, {"100001", "CPU", "英特尔", "i5-12400F", "1099.00", "900.00", 5, "英特尔代理",
               " pict/i5.jpg ", "1000.00", "CPU"});
    run(part, {"100002", "CPU", "AMD", "R5 5600", "899.00", "700.00", -1, "AMD代理", "", "800.00",
               "CPU"});
    run(part, {"100003", "CPU", "英特尔", "i7-12700", "2099.00", "1800.00", 2, "英特尔代理", "",
               "1950.00", "CPU"});
    run(part, {"100004", "内存", "金士顿", "DDR4 16G", "399.00", "320.00", 10, "金士顿代理", "",
               "350.00", "内存"});
    run(QStringLiteral("INSERT INTO xxb (bm, xx) VALUES ('3003', '星光电脑')"));
    const QString config = QStringLiteral(
        "INSERT INTO tjpz (zjh, pjmc, pp, gg, dj, sl, je, pxq, xgsj, gys, in_price, xm, xlh) "
        "VALUES ('231201090000', ?, ?, ?, ?, ?, ?, '三年', ?, ?, ?, '办公配置', ?)");
    run(config, {"内存", "金士顿", "DDR4 16G", "380.00", 2, "1.00", "2023/12/01 09:00:02 00",
                 "金士顿代理", "300.00", "100004"});
    run(config, {"CPU", "英特尔", "i5-12400F", "1050.00", 1, "1050.00", "2023/12/01 09:00:01 00",
                 "英特尔代理", "880.00", "100001"});
}

void QuotationWindow::writeIni(const QByteArray& text) {
    QFile file(programDir.filePath(QStringLiteral("pb.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

w_new_zjbj* QuotationWindow::openWindow() {
    w = new w_new_zjbj;
    w->runOpen();
    w->show();
    QApplication::setActiveWindow(w);
    return w;
}

void QuotationWindow::chooseCategory(const QString& label) {
    for (int handle = 1; handle <= 1000; ++handle) {
        platform::TreeViewItem item;
        if (w->tv_1->getItem(handle, item) == 1 && item.label == label) {
            w->tv_1->selectItem(handle);
            return;
        }
    }
    ADD_FAILURE() << "no category " << label.toStdString();
}

QPoint QuotationWindow::pointOf(platform::DataWindowControl* list, int row,
                                const char* column) const {
    if (row == 0)
        return QPoint(20, 8);
    return list->itemRect(row, QString::fromLatin1(column)).center();
}

void QuotationWindow::send(platform::DataWindowControl* list, QPoint point, Qt::MouseButton button,
                           bool twice) {
    QWidget* target = list->viewport();
    const QPointF global = target->mapToGlobal(QPointF(point));
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(point), global, button, button,
                     Qt::NoModifier);
    QApplication::sendEvent(target, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(point), global, button, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(target, &up);
    if (!twice)
        return;
    QMouseEvent again(QEvent::MouseButtonDblClick, QPointF(point), global, button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &again);
    QApplication::sendEvent(target, &up);
}

void QuotationWindow::click(platform::DataWindowControl* list, int row, const char* column) {
    send(list, pointOf(list, row, column), Qt::LeftButton, false);
}

void QuotationWindow::doubleClick(platform::DataWindowControl* list, int row, const char* column) {
    send(list, pointOf(list, row, column), Qt::LeftButton, true);
}

void QuotationWindow::rightClick(platform::DataWindowControl* list, int row, const char* column) {
    send(list, pointOf(list, row, column), Qt::RightButton, false);
}

void QuotationWindow::addPart(int row) {
    doubleClick(w->dw_1, row);
    host.advanceClock(1000);
}

QString QuotationWindow::sheetText(const char* object) const {
    return w->dw_2->describe(QString::fromLatin1(object) + QStringLiteral(".Text"));
}
