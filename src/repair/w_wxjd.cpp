#include "repair/w_wxjd.h"

#include "platform/display/Fonts.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Host.h"
#include "platform/text/Strings.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/StaticText.h"
#include "signon/globals.h"
#include "windowparts/MasterDataSave.h"

w_wxjd::w_wxjd()
    : OrderListWindow(QStringLiteral("维修结单"), QStringLiteral("dw_wxpgb_2"),
                      QStringLiteral("st_3")) {
    st_2 = new platform::StaticText(QStringLiteral("st_2"), QStringLiteral("未结单维修单"), this);
    st_2->setFont(platform::runtimeFont(QStringLiteral("宋体"), 14, true));
    st_2->setGeometry(12, 14, 200, 28);
    cb_6 = addButton("cb_6", QStringLiteral("结单"));
    cb_1 = addButton("cb_1", QStringLiteral("预览"));
    cb_2 = addButton("cb_2", QStringLiteral("打印"));
    cb_3 = addButton("cb_3", QStringLiteral("保存"));
    cb_5 = addButton("cb_5", QStringLiteral("退出"));
    connect(cb_6, &platform::CommandButton::clicked, this, &w_wxjd::cb_6_clicked);
    connectOutputButtons();
    connect(cb_3, &platform::CommandButton::clicked, this, &w_wxjd::cb_3_clicked);
}

void w_wxjd::open() {
    openPanel(openOrders);
}

void w_wxjd::cb_6_clicked() {
    const QString now =
        platform::string(platform::host().now(), QStringLiteral("yyyy/mm/dd hh:mm:ss"));
    const int row = dw_1->getRow();
    if (row < 1)
        return;
    dw_1->setItem(row, QStringLiteral("jdsj"), now);
    dw_1->setItem(row, QStringLiteral("jbz"), QStringLiteral("1"));
}

void w_wxjd::cb_3_clicked() {
    saveRows(*dw_1, QStringLiteral("数据保存出错!"));
}
