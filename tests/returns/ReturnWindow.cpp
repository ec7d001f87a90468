#include "ReturnWindow.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>

#include "platform/dw/view/DataWindowControl.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/SingleLineEdit.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/WindowRegistry.h"
#include "returns/ReturnWindows.h"
#include "returns/w_new_zjth.h"
#include "signon/globals.h"

void ReturnWindow::SetUp() {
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
        "INSERT INTO pjb (xlh, pjmc, pp, gg, dj, in_price, sl, pxq, gys, dhj, lx) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, '三年', ?, ?, ?)");
    run(part, {"100001", "CPU", "英特尔", "i5-12400F", "1099.00", "900.00", 5, "英特尔代理",
               "1000.00", "CPU"});
    run(part,
        {"100002", "CPU", "AMD", "R5 5600", "899.00", "700.00", -1, "AMD代理", "800.00", "CPU"});
    run(part, {"100003", "CPU", "英特尔", "i7-12700", "2099.00", "1800.00", 2, "英特尔代理",
               "1950.00", "CPU"});
    run(part, {"100004", "内存", "金士顿", "DDR4 16G", "399.00", "320.00", 10, "金士顿代理",
               "350.00", "内存"});
    run(QStringLiteral("INSERT INTO xxb (bm, xx) VALUES ('3003', '星光电脑')"));
    const QString sold = QStringLiteral(
        "INSERT INTO khb (zjh, pjmc, pp, gg, dj, sl, je, pxq, xgsj, gys, xm, dw, dz, dh, rq, "
        "xljl, jsr, in_price, xlh, cje, sje) VALUES ('240105100000', ?, ?, ?, ?, ?, ?, '三年', "
        "?, ?, '王五', '五金厂', '南京路8号', '13900000000', '2024/01/05', '无', '张三', ?, ?, "
        "'1800.00', '101.89')");
    run(sold, {"CPU", "英特尔", "i5-12400F", "1050.00", 1, "1050.00", "2024/01/05 10:00:01 00",
               "英特尔代理", "900.00", "100001"});
    run(sold, {"内存", "金士顿", "DDR4 16G", "375.00", 2, "750.00", "2024/01/05 10:00:02 00",
               "金士顿代理", "320.00", "100004"});
    run(
        QStringLiteral("INSERT INTO fyzb (zjh, xm, cje, cbe, sje, cjrq, yfk, bjj1, bjj2, jsr, bz) "
                       "VALUES ('240105100000', '王五', '1800.00', '1540.00', '101.89', "
                       "'2024/01/05', '500.00', 0, 0, '张三', '0')"));
}

void ReturnWindow::writeIni(const QByteArray& text) {
    QFile file(programDir.filePath(QStringLiteral("pb.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Through the name the frame's menu item opens it by.
w_new_zjth* ReturnWindow::openWindow() {
    registerReturnWindows();
    w = qobject_cast<w_new_zjth*>(platform::WindowRegistry::create(QStringLiteral("w_new_zjth")));
    EXPECT_NE(w, nullptr);
    w->runOpen();
    w->show();
    QApplication::setActiveWindow(w);
    return w;
}

void ReturnWindow::chooseCategory(const QString& label) {
    for (int handle = 1; handle <= 1000; ++handle) {
        platform::TreeViewItem item;
        if (w->tv_1->getItem(handle, item) == 1 && item.label == label) {
            w->tv_1->selectItem(handle);
            return;
        }
    }
    ADD_FAILURE() << "no category " << label.toStdString();
}

QPoint ReturnWindow::pointOf(platform::DataWindowControl* list, int row, const char* column) const {
    if (row == 0)
        return QPoint(20, 8);
    return list->itemRect(row, QString::fromLatin1(column)).center();
}

void ReturnWindow::send(platform::DataWindowControl* list, QPoint point, bool twice) {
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

void ReturnWindow::click(platform::DataWindowControl* list, int row, const char* column) {
    send(list, pointOf(list, row, column), false);
}

void ReturnWindow::doubleClick(platform::DataWindowControl* list, int row, const char* column) {
    send(list, pointOf(list, row, column), true);
}

void ReturnWindow::addPart(int row) {
    doubleClick(w->dw_1, row);
    host.advanceClock(1000);
}

void ReturnWindow::lookUp(const QString& number) {
    w->sle_6->setText(number);
    w->cb_7->click();
}

QString ReturnWindow::sheetText(const char* object) const {
    return w->dw_2->describe(QString::fromLatin1(object) + QStringLiteral(".Text"));
}
