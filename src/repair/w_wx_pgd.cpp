#include "repair/w_wx_pgd.h"

#include <QFrame>

#include "platform/display/Fonts.h"
#include "platform/display/Units.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Host.h"
#include "platform/text/Strings.h"
#include "platform/ui/CommandButton.h"
#include "signon/globals.h"
#include "windowparts/MasterDataSave.h"
#include "windowparts/PreviewToggle.h"

w_wx_pgd::w_wx_pgd() : platform::Window(platform::WindowType::Response) {
    setWindowTitle(QStringLiteral("维修派工单"));
    setMinBox(false);
    setMaxBox(false);
    setResizable(false);
    resizeUnits(platform::pixelsToUnitsX(780), platform::pixelsToUnitsY(500));
    dw_1 = new platform::DataWindowControl(QStringLiteral("dw_1"), this);
    dw_1->setDataObject(QStringLiteral("dw_wxpgb"));
    dw_1->setFrameShadow(QFrame::Sunken);
    dw_1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    dw_1->setGeometry(8, 8, 764, 440);
    const QFont font = platform::runtimeFont(QStringLiteral("宋体"), 10);
    int x = 250;
    for (auto [control, name, text] : {std::tuple{&cb_1, "cb_1", QStringLiteral("预览")},
                                       {&cb_2, "cb_2", QStringLiteral("打印")},
                                       {&cb_3, "cb_3", QStringLiteral("保存")},
                                       {&cb_5, "cb_5", QStringLiteral("保存后退出")},
                                       {&cb_4, "cb_4", QStringLiteral("删除后退出")}}) {
        *control = new platform::CommandButton(QString::fromLatin1(name), text, this);
        (*control)->setFont(font);
        (*control)->setGeometry(x, 458, 96, 28);
        x += 102;
    }
    dw_1->setFocus();
    connect(cb_1, &platform::CommandButton::clicked, this, &w_wx_pgd::cb_1_clicked);
    connect(cb_2, &platform::CommandButton::clicked, this, &w_wx_pgd::cb_2_clicked);
    connect(cb_3, &platform::CommandButton::clicked, this, &w_wx_pgd::cb_3_clicked);
    connect(cb_5, &platform::CommandButton::clicked, this, &w_wx_pgd::cb_5_clicked);
    connect(cb_4, &platform::CommandButton::clicked, this, &w_wx_pgd::cb_4_clicked);
}

void w_wx_pgd::open() {
    Globals& g = globals();
    const QDateTime now = platform::host().now();
    const QString ss1 = platform::string(now, QStringLiteral("yyyy/mm/dd hh:mm:ss"));
    const QString ss2 =
        platform::string(now.date(), QStringLiteral("yyyy/mm/dd ")) + QStringLiteral("10:00:00");
    dw_1->setTransObject(g.sqlca);
    dw_1->retrieve({g.w_wxh});
    dw_1->dataWindow().setProperty(QStringLiteral("t_1.Text"),
                                   g.dwmc + QStringLiteral("维修派工单"));
    const int row = dw_1->getRow();
    if (row < 1)
        return;
    dw_1->setItem(row, QStringLiteral("bxsj"), ss1);
    dw_1->setItem(row, QStringLiteral("smsj"), ss2);
    dw_1->setItem(row, QStringLiteral("jlr"), g.g_operater);
}

void w_wx_pgd::cb_1_clicked() {
    togglePreview(*dw_1, *cb_1);
}

void w_wx_pgd::cb_2_clicked() {
    dw_1->print(dw_1->getItemString(1, QStringLiteral("wxh")));
}

void w_wx_pgd::cb_3_clicked() {
    save(true);
}

void w_wx_pgd::cb_5_clicked() {
    if (!save(false))
        return;
    clearHandOver();
    close();
}

// The delete is committed without looking at what it did, as the dialog leaves in any case; a
// commit that fails is rolled back, so no lock outlives the dialog.
void w_wx_pgd::cb_4_clicked() {
    Globals& g = globals();
    g.sqlca.execute(QStringLiteral("DELETE FROM wxpgb WHERE wxh = ?"), {g.w_wxh});
    if (g.sqlca.commit() != 0)
        g.sqlca.rollback();
    clearHandOver();
    close();
}

bool w_wx_pgd::save(bool confirm) {
    QString reason;
    if (updateAndCommit(*dw_1, reason)) {
        if (confirm)
            platform::host().messageBox(QStringLiteral("提示"), QStringLiteral("数据保存成功!"));
        return true;
    }
    showSaveFailure(QStringLiteral("数据保存出错!"), reason);
    return false;
}

void w_wx_pgd::clearHandOver() {
    Globals& g = globals();
    for (QString* text : {&g.w_wxh, &g.w_zjh, &g.w_dh, &g.w_xm, &g.w_qmrq, &g.w_pxq})
        *text = QStringLiteral("");
}
