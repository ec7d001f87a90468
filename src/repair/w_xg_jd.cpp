#include "repair/w_xg_jd.h"

#include "platform/display/Fonts.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Host.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/SingleLineEdit.h"
#include "signon/globals.h"
#include "windowparts/MasterDataSave.h"

w_xg_jd::w_xg_jd()
    : OrderListWindow(QStringLiteral("维修结单查找"), QStringLiteral("dw_wxpgb_xg"),
                      QStringLiteral("st_2")) {
    const QFont font = platform::runtimeFont(QStringLiteral("宋体"), 10);
    gb_1 = new platform::GroupBox(QStringLiteral("gb_1"), QString(), this);
    gb_1->setGeometry(8, 2, 226, 48);
    rb_1 = new platform::RadioButton(QStringLiteral("rb_1"), QStringLiteral("已结单"), this);
    rb_1->setGeometry(14, 18, 72, 24);
    rb_2 = new platform::RadioButton(QStringLiteral("rb_2"), QStringLiteral("未结单"), this);
    rb_2->setGeometry(88, 18, 72, 24);
    rb_3 = new platform::RadioButton(QStringLiteral("rb_3"), QStringLiteral("所有"), this);
    rb_3->setGeometry(162, 18, 64, 24);
    rb_3->setChecked(true);
    for (platform::RadioButton* control : {rb_1, rb_2, rb_3})
        control->setFont(font);
    cb_3 = addButton("cb_3", QStringLiteral("删除"));
    cb_6 = addButton("cb_6", QStringLiteral("保存"));
    cb_1 = addButton("cb_1", QStringLiteral("预览"));
    cb_2 = addButton("cb_2", QStringLiteral("打印"));
    cb_5 = addButton("cb_5", QStringLiteral("退出"));
    connect(rb_1, &platform::RadioButton::clicked, this, &w_xg_jd::rb_1_clicked);
    connect(rb_2, &platform::RadioButton::clicked, this, &w_xg_jd::rb_2_clicked);
    connect(rb_3, &platform::RadioButton::clicked, this, &w_xg_jd::rb_3_clicked);
    connect(cb_3, &platform::CommandButton::clicked, this, &w_xg_jd::cb_3_clicked);
    connect(cb_6, &platform::CommandButton::clicked, this, &w_xg_jd::cb_6_clicked);
    connectOutputButtons();
}

void w_xg_jd::open() {
    openPanel(QString());
}

void w_xg_jd::rb_1_clicked() {
    if (rb_1->isChecked())
        showOrders(closedOrders);
}

void w_xg_jd::rb_2_clicked() {
    if (rb_2->isChecked())
        showOrders(openOrders);
}

void w_xg_jd::rb_3_clicked() {
    if (rb_3->isChecked())
        showOrders(QString());
}

// The order leaves the form only; the next "保存" deletes it from the table.
void w_xg_jd::cb_3_clicked() {
    const int row = dw_1->getRow();
    if (row < 1)
        return;
    const QString wxh = dw_1->getItemString(row, QStringLiteral("wxh"));
    const int answer = platform::host().messageBox(
        QStringLiteral("删除！"),
        QStringLiteral("确实删除维修号为*") + wxh + QStringLiteral("*的派工单吗?"),
        platform::Icon::Question, platform::Buttons::YesNo, 2);
    if (answer != 1)
        return;
    dw_1->deleteRow(row);
    sle_1->setText(QStringLiteral(""));
}

void w_xg_jd::cb_6_clicked() {
    if (saveRows(*dw_1, QStringLiteral("数据保存出错!")))
        dw_2->retrieve();
}
