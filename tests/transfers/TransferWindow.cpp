#include "TransferWindow.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>

#include "platform/dw/view/DataWindowControl.h"
#include "platform/ui/DropDownListBox.h"
#include "platform/ui/TreeView.h"
#include "signon/globals.h"
#include "transfers/w_new_zjbj2.h"

void TransferWindow::SetUp() {
    SessionTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    globals().ls_dir = programDir.path();
    globals().g_operater = QStringLiteral("李四");
    writeIni("[other]\n");
    for (const QVariantList& category :
         {QVariantList{"01", 2, "CPU"}, QVariantList{"02", 2, "内存"}})
        run(QStringLiteral("INSERT INTO lxb (id, y_code, yp_name) VALUES (?, ?, ?)"), category);
    const QString part = QStringLiteral(
        "INSERT INTO pjb (xlh, pjmc, pp, gg, dj, in_price, sl, pxq, gys, cs2, dhj, lx) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, '三年', ?, '', ?, ?)");
    run(part, {"100001", "CPU", "英特尔", "i5-12400F", "1099.00", "900.00", 5, "英特尔代理",
               "1000.00", "CPU"});
    run(part,
        {"100002", "CPU", "AMD", "R5 5600", "899.00", "700.00", 2, "AMD代理", "800.00", "CPU"});
    run(part, {"100003", "CPU", "英特尔", "i7-12700", "2099.00", "1800.00", 10, "英特尔代理",
               "0.00", "CPU"});
    run(part, {"100004", "内存", "金士顿", "DDR4 16G", "120.00", "90.00", 10, "金士顿代理",
               "100.00", "内存"});
    for (const char* shop : {"Zeta电脑城", "Alpha科技", "Mid数码"})
        run(QStringLiteral("INSERT INTO gys (gsmc) VALUES (?)"), {QString::fromUtf8(shop)});
    run(QStringLiteral("INSERT INTO xxb (bm, xx) VALUES ('3003', '星光电脑')"));
    const QString config = QStringLiteral(
        "INSERT INTO tjpz (zjh, pjmc, pp, gg, dj, sl, je, pxq, xgsj, gys, in_price, xm, xlh) "
        "VALUES ('231201090000', ?, ?, ?, ?, ?, ?, '一年', ?, ?, ?, '调拨配置', ?)");
    run(config, {"风扇", "杂牌", "F-1", "20.00", 1, "20.00", "2023/12/01 09:00:02 00", "杂牌代理",
                 "10.00", "999999"});
    run(config, {"内存", "金士顿", "DDR4 16G", "95.00", 2, "190.00", "2023/12/01 09:00:01 00",
                 "金士顿代理", "90.00", "100004"});
}

void TransferWindow::writeIni(const QByteArray& text) {
    QFile file(programDir.filePath(QStringLiteral("pb.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

w_new_zjbj2* TransferWindow::openWindow() {
    w = new w_new_zjbj2;
    w->runOpen();
    w->show();
    QApplication::setActiveWindow(w);
    return w;
}

void TransferWindow::chooseCategory(const QString& label) {
    for (int handle = 1; handle <= 1000; ++handle) {
        platform::TreeViewItem item;
        if (w->tv_1->getItem(handle, item) == 1 && item.label == label) {
            w->tv_1->selectItem(handle);
            return;
        }
    }
    ADD_FAILURE() << "no category " << label.toStdString();
}

void TransferWindow::chooseCounterparty(const QString& name) {
    const int index = w->ddlb_3->findItem(name) - 1;
    ASSERT_GE(index, 0) << name.toStdString();
    w->ddlb_3->setCurrentIndex(index);
    emit w->ddlb_3->activated(index);
}

QPoint TransferWindow::pointOf(platform::DataWindowControl* list, int row,
                               const char* column) const {
    if (row == 0)
        return QPoint(20, 8);
    return list->itemRect(row, QString::fromLatin1(column)).center();
}

void TransferWindow::send(platform::DataWindowControl* list, QPoint point, bool twice) {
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

void TransferWindow::click(platform::DataWindowControl* list, int row, const char* column) {
    send(list, pointOf(list, row, column), false);
}

void TransferWindow::doubleClick(platform::DataWindowControl* list, int row, const char* column) {
    send(list, pointOf(list, row, column), true);
}

void TransferWindow::addPart(int row) {
    doubleClick(w->dw_1, row);
    host.advanceClock(1000);
}

void TransferWindow::editQuantity(int row, const QString& sl) {
    w->dw_2->setRow(row);
    w->dw_2->setColumn(QStringLiteral("sl"));
    w->dw_2->setText(sl);
    ASSERT_EQ(w->dw_2->acceptText(), 1);
}

QString TransferWindow::sheetText(const char* object) const {
    return w->dw_2->describe(QString::fromLatin1(object) + QStringLiteral(".Text"));
}

platform::Decimal TransferWindow::amountOf(const QString& sql, const QVariantList& params) {
    return platform::Decimal::fromVariant(value(sql, params));
}
