#include "ReturnWindow.h"

#include "platform/ui/CommandButton.h"
#include "platform/ui/SingleLineEdit.h"
#include "platform/ui/WindowRegistry.h"
#include "returns/ReturnWindows.h"
#include "returns/w_new_zjth.h"

void ReturnWindow::SetUp() {
    ShopSession::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    writeIni("[other]\nsl=6\n");
    insertCategories();
    insertParts(twoCategoryParts());
    insertCompanyName(QStringLiteral("星光电脑"));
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

// Through the name the frame's menu item opens it by.
w_new_zjth* ReturnWindow::openWindow() {
    registerReturnWindows();
    w = qobject_cast<w_new_zjth*>(platform::WindowRegistry::create(QStringLiteral("w_new_zjth")));
    EXPECT_NE(w, nullptr);
    if (w)
        show(w);
    return w;
}

void ReturnWindow::lookUp(const QString& number) {
    w->sle_6->setText(number);
    w->cb_7->click();
}
