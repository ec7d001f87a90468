#include "repair/w_cha_jd.h"

#include "platform/display/Fonts.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/RadioButton.h"

w_cha_jd::w_cha_jd()
    : OrderListWindow(QStringLiteral("维修结单查找"), QStringLiteral("dw_wxpgb_3"),
                      QStringLiteral("st_2")) {
    const QFont font = platform::runtimeFont(QStringLiteral("宋体"), 10);
    gb_1 = new platform::GroupBox(QStringLiteral("gb_1"), QString(), this);
    gb_1->setGeometry(8, 2, 226, 48);
    rb_1 = new platform::RadioButton(QStringLiteral("rb_1"), QStringLiteral("已结单"), this);
    rb_1->setGeometry(20, 18, 90, 24);
    rb_2 = new platform::RadioButton(QStringLiteral("rb_2"), QStringLiteral("未结单"), this);
    rb_2->setGeometry(120, 18, 90, 24);
    rb_2->setChecked(true);
    rb_1->setFont(font);
    rb_2->setFont(font);
    cb_1 = addButton("cb_1", QStringLiteral("预览"));
    cb_2 = addButton("cb_2", QStringLiteral("打印"));
    cb_5 = addButton("cb_5", QStringLiteral("退出"));
    connect(rb_1, &platform::RadioButton::clicked, this, &w_cha_jd::rb_1_clicked);
    connect(rb_2, &platform::RadioButton::clicked, this, &w_cha_jd::rb_2_clicked);
    connectOutputButtons();
}

void w_cha_jd::open() {
    openPanel(openOrders);
}

void w_cha_jd::rb_1_clicked() {
    if (rb_1->isChecked())
        showOrders(closedOrders);
}

void w_cha_jd::rb_2_clicked() {
    if (rb_2->isChecked())
        showOrders(openOrders);
}
