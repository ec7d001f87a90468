#include "customers/w_new_khsj_xg.h"

#include "catalogue/uf_numtochinese.h"
#include "customers/w_new_wx_in2.h"
#include "platform/db/Transaction.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Host.h"
#include "platform/text/Strings.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DropDownListBox.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/Open.h"
#include "platform/ui/StaticText.h"
#include "signon/globals.h"
#include "windowparts/MasterDataSave.h"
#include "windowparts/PlacedControls.h"

namespace {

constexpr int kWidth = 1000;

}  // namespace

w_new_khsj_xg::w_new_khsj_xg() : CustomerLookupWindow(QStringLiteral("dw_new_khcx_xg"), kWidth) {
    setWindowTitle(QStringLiteral("客户数据修改"));
    em_1 = new platform::EditMask(QStringLiteral("em_1"), QStringLiteral("######.00"), this);
    em_1->setAlignment(Qt::AlignCenter);
    em_1->setGeometry(616, 14, 96, 24);
    cb_6 = controls::button(this, QStringLiteral("cb_6"), QStringLiteral("修改成交金额"),
                            {716, 14, 112, 24});
    st_2 = new platform::StaticText(QStringLiteral("st_2"),
                                    QStringLiteral("注：双击修改维修记录。"), this);
    st_2->setTextColor(Qt::blue);
    st_2->setGeometry(12, 564, 220, 20);
    cb_7 =
        controls::button(this, QStringLiteral("cb_7"), QStringLiteral("增加"), {600, 560, 70, 26});
    cb_5 =
        controls::button(this, QStringLiteral("cb_5"), QStringLiteral("删除"), {676, 560, 70, 26});
    cb_2 =
        controls::button(this, QStringLiteral("cb_2"), QStringLiteral("保存"), {752, 560, 70, 26});
    cb_3 =
        controls::button(this, QStringLiteral("cb_3"), QStringLiteral("打印"), {828, 560, 70, 26});
    cb_4 =
        controls::button(this, QStringLiteral("cb_4"), QStringLiteral("退出"), {904, 560, 70, 26});
    enableLineButtons(false);
    useWindowFont();
    connect(cb_1, &platform::CommandButton::clicked, this, &w_new_khsj_xg::cb_1_clicked);
    connect(cb_2, &platform::CommandButton::clicked, this, &w_new_khsj_xg::cb_2_clicked);
    connect(cb_3, &platform::CommandButton::clicked, this, &w_new_khsj_xg::cb_3_clicked);
    connect(cb_4, &platform::CommandButton::clicked, this, &w_new_khsj_xg::cb_4_clicked);
    connect(cb_5, &platform::CommandButton::clicked, this, &w_new_khsj_xg::cb_5_clicked);
    connect(cb_6, &platform::CommandButton::clicked, this, &w_new_khsj_xg::cb_6_clicked);
    connect(cb_7, &platform::CommandButton::clicked, this, &w_new_khsj_xg::cb_7_clicked);
    dw_1->clicked = [this](int, int, int row, const QString&) { return dw_1_clicked(row); };
    dw_1->doubleClicked = [this](int, int, int row, const QString&) { dw_1_doubleclicked(row); };
}

void w_new_khsj_xg::enableLineButtons(bool on) {
    for (platform::CommandButton* line : {cb_2, cb_3, cb_5, cb_7})
        line->setEnabled(on);
}

void w_new_khsj_xg::cb_1_clicked() {
    const QString s_zjh = platform::trim(ddlb_1->text());
    ss_zjh = s_zjh;
    const Retrieval found = retrieveDeal(s_zjh);
    if (!found.retrieved)
        return;
    em_1->setText(platform::string(found.cjj, QStringLiteral("0.00")));
    if (found.rows == 0)
        platform::host().messageBox(QStringLiteral("客户记录"), QStringLiteral("无任何客户记录!"));
    enableLineButtons(found.rows != 0);
}

void w_new_khsj_xg::cb_7_clicked() {
    platform::host().messageBox(QStringLiteral("提示"),
                                QStringLiteral("此处增加配件不会对库存进行操作。"));
    const QString s_sj =
        platform::string(platform::host().now(), QStringLiteral("yyyy/mm/dd hh:mm:ss ff"));
    const int l_row = dw_1->insertRow(0);
    dw_1->setItem(l_row, QStringLiteral("zjh"), ss_zjh);
    dw_1->setItem(l_row, QStringLiteral("xgsj"), s_sj);
    dw_1->setItem(l_row, QStringLiteral("dj"), platform::Decimal::fromUnits(0, 2));
    dw_1->setItem(l_row, QStringLiteral("sl"), 1);
    dw_1->setItem(l_row, QStringLiteral("rq"), platform::left(s_sj, 10));
}

void w_new_khsj_xg::cb_5_clicked() {
    platform::Host& host = platform::host();
    host.messageBox(QStringLiteral("提示"),
                    QStringLiteral("删除数据将影响进销存的平衡，请慎重操作！"));
    const int row = dw_1->getRow();
    if (row <= 0) {
        host.messageBox(QStringLiteral("提示"),
                        QStringLiteral("请单击选择配件！") + QString::number(row));
        return;
    }
    const auto text = [this, row](const char* column) {
        return dw_1->getItemString(row, QString::fromLatin1(column));
    };
    const QString question = QStringLiteral("确实删除") + text("pp") + QStringLiteral("牌的") +
                             text("pjmc") + QStringLiteral("规格为") + text("gg") +
                             QStringLiteral("的配件吗?");
    if (host.messageBox(QStringLiteral("删除！"), question, platform::Icon::Question,
                        platform::Buttons::YesNo, 2) != 1)
        return;
    dw_1->deleteRow(row);
    if (dw_1->rowCount() == 0)
        cb_5->setEnabled(false);
}

void w_new_khsj_xg::cb_6_clicked() {
    platform::DataWindow& sheet = dw_1->dataWindow();
    sheet.setProperty(QStringLiteral("t_cj.Text"), em_1->text());
    const platform::Decimal xgj = platform::dec(em_1->text());
    sheet.setProperty(QStringLiteral("t_5.Text"),
                      QStringLiteral("成交金额大写(￥)") + uf_numtochinese(xgj));
    for (int i = 1; i <= dw_1->rowCount(); ++i)
        dw_1->setItem(i, QStringLiteral("cje"), xgj);
}

int w_new_khsj_xg::dw_1_clicked(int row) {
    dw_1->selectRow(0, false);
    globals().w_l = static_cast<qint16>(row);
    if (row >= 1)
        dw_1->selectRow(row, true);
    return 0;
}

void w_new_khsj_xg::dw_1_doubleclicked(int row) {
    if (row < 1)
        return;
    Globals& g = globals();
    g.w_wxjl = dw_1->getItemString(g.w_l, QStringLiteral("xljl"));
    platform::open(new w_new_wx_in2(dw_1));
}

void w_new_khsj_xg::cb_2_clicked() {
    saveRows(*dw_1, QStringLiteral("数据保存出错!"));
}

void w_new_khsj_xg::cb_3_clicked() {
    dw_1->print();
}

void w_new_khsj_xg::cb_4_clicked() {
    close();
}
