#include "customers/w_khxg.h"

#include <QResizeEvent>

#include "catalogue/uf_numtochinese.h"
#include "platform/db/Transaction.h"
#include "platform/display/Fonts.h"
#include "platform/display/Units.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Host.h"
#include "platform/sys/Paths.h"
#include "platform/sys/Profile.h"
#include "platform/text/Strings.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/SingleLineEdit.h"
#include "signon/globals.h"
#include "windowparts/MasterDataSave.h"
#include "windowparts/PlacedControls.h"

namespace {

// Eleven nines: the argument of the fields not searched.
const QString unused = QStringLiteral("99999999999");
const QString saveFailure = QStringLiteral("数据保存出错,请查明是否主键重复!");
const QString other = QStringLiteral("other");

}  // namespace

w_khxg::w_khxg() : platform::Window(platform::WindowType::Main) {
    setWindowTitle(QStringLiteral("客户配置修改"));
    setIconFile(QStringLiteral(".\\dn1.ico"));
    resizeUnits(platform::pixelsToUnitsX(760), platform::pixelsToUnitsY(640));
    gb_1 = controls::at(new platform::GroupBox(QStringLiteral("gb_1"), QString(), this),
                        {8, 2, 270, 40});
    rb_1 =
        controls::radio(this, QStringLiteral("rb_1"), QStringLiteral("装机号"), {16, 14, 72, 20});
    rb_1->setChecked(true);
    rb_2 =
        controls::radio(this, QStringLiteral("rb_2"), QStringLiteral("客户姓名"), {92, 14, 86, 20});
    rb_3 = controls::radio(this, QStringLiteral("rb_3"), QStringLiteral("业务员名"),
                           {182, 14, 86, 20});
    sle_1 = controls::at(new platform::SingleLineEdit(QStringLiteral("sle_1"), this),
                         {286, 12, 130, 24});
    cb_1 =
        controls::button(this, QStringLiteral("cb_1"), QStringLiteral("检索"), {424, 11, 62, 26});
    cb_5 =
        controls::button(this, QStringLiteral("cb_5"), QStringLiteral("删除"), {490, 11, 62, 26});
    cb_2 =
        controls::button(this, QStringLiteral("cb_2"), QStringLiteral("保存"), {556, 11, 62, 26});
    cb_3 =
        controls::button(this, QStringLiteral("cb_3"), QStringLiteral("打印"), {622, 11, 62, 26});
    cb_4 =
        controls::button(this, QStringLiteral("cb_4"), QStringLiteral("退出"), {688, 11, 62, 26});
    for (platform::CommandButton* recordButton : {cb_5, cb_2, cb_3})
        recordButton->setEnabled(false);
    const QFont font = platform::runtimeFont(QStringLiteral("宋体"), 10);
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->setFont(font);
    dw_1 = new platform::DataWindowControl(QStringLiteral("dw_1"), this);
    dw_1->setDataObject(QStringLiteral("dw_khxg2"));
    dw_1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dw_1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dw_1->itemFocusChanged = [this](int, int) { dw_1_itemfocuschanged(); };
    connect(sle_1, &platform::SingleLineEdit::modified, this, &w_khxg::sle_1_modified);
    connect(cb_1, &platform::CommandButton::clicked, this, &w_khxg::cb_1_clicked);
    connect(cb_2, &platform::CommandButton::clicked, this, &w_khxg::cb_2_clicked);
    connect(cb_3, &platform::CommandButton::clicked, this, &w_khxg::cb_3_clicked);
    connect(cb_4, &platform::CommandButton::clicked, this, &w_khxg::cb_4_clicked);
    connect(cb_5, &platform::CommandButton::clicked, this, &w_khxg::cb_5_clicked);
}

void w_khxg::resizeEvent(QResizeEvent* event) {
    platform::Window::resizeEvent(event);
    dw_1->setGeometry(8, 48, width() - 16, std::max(60, height() - 56));
}

void w_khxg::open() {
    dw_1->setTransObject(globals().sqlca);
}

void w_khxg::sle_1_modified() {
    cb_1->triggerClicked();
}

void w_khxg::cb_1_clicked() {
    Globals& g = globals();
    const QString pattern =
        QStringLiteral("%") + platform::trim(sle_1->text()) + QStringLiteral("%");
    QString khxm = unused;
    QString ywy = unused;
    g.zjh = unused;
    if (rb_1->isChecked())
        g.zjh = pattern;
    else if (rb_2->isChecked())
        khxm = pattern;
    else
        ywy = pattern;
    dw_1->retrieve({g.zjh, khxm, ywy});
    platform::DataWindow& sheet = dw_1->dataWindow();
    sheet.setProperty(QStringLiteral("t_1.Text"), g.dwmc + QStringLiteral("装机配置表"));
    sheet.setProperty(
        QStringLiteral("t_2.Text"),
        platform::profileString(platform::joinPath(g.ls_dir, QStringLiteral("pb.ini")), other,
                                QStringLiteral("bbyj"), QString()));
    sheet.setProperty(QStringLiteral("p_1.Filename"),
                      platform::profileString(QStringLiteral(".\\pb.ini"), other,
                                              QStringLiteral("dwbz"), QString()));
    const int r_row = dw_1->rowCount();
    if (r_row == 0)
        platform::host().messageBox(QStringLiteral("客户记录"), QStringLiteral("无任何客户记录!"));
    for (platform::CommandButton* recordButton : {cb_2, cb_5, cb_3})
        recordButton->setEnabled(r_row != 0);
    if (r_row != 0)
        showAmountInCapitals();
}

void w_khxg::showAmountInCapitals() {
    const platform::Decimal s_cj = dw_1->getItemDecimal(dw_1->getRow(), QStringLiteral("cjj"));
    dw_1->dataWindow().setProperty(QStringLiteral("t_11.Text"), uf_numtochinese(s_cj));
}

void w_khxg::dw_1_itemfocuschanged() {
    showAmountInCapitals();
}

void w_khxg::cb_2_clicked() {
    saveRows(*dw_1, saveFailure);
}

void w_khxg::cb_3_clicked() {
    dw_1->print();
}

bool w_khxg::remove(const QString& sql, const QVariantList& params, const QString& failure,
                    bool mustFind) {
    platform::Transaction& sqlca = globals().sqlca;
    const int code = sqlca.execute(sql, params);
    if (code == 0 || (code == 100 && !mustFind))
        return true;
    sqlca.rollback();
    platform::host().messageBox(QStringLiteral("错误"), failure, platform::Icon::StopSign);
    return false;
}

void w_khxg::cb_5_clicked() {
    dw_1->acceptText();
    const int row = dw_1->getRow();
    const QString bh = dw_1->getItemString(row, QStringLiteral("bh"));
    const QString name = dw_1->getItemString(row, QStringLiteral("name"));
    platform::Host& host = platform::host();
    const QString question = QStringLiteral("确实删除装机号为") + bh + QStringLiteral("姓名为") +
                             name + QStringLiteral("的装机记录和维修记录吗?");
    if (host.messageBox(QStringLiteral("删除！"), question, platform::Icon::Question,
                        platform::Buttons::YesNo, 2) != 1)
        return;
    // The record itself must be found; an assembly may have no repair or profit rows.
    if (!remove(QStringLiteral("DELETE FROM bjb WHERE bh = ? AND name = ?"), {bh, name},
                QStringLiteral("客户记录删除失败！"), true) ||
        !remove(QStringLiteral("DELETE FROM wxb WHERE bh = ? AND xm = ?"), {bh, name},
                QStringLiteral("客户维修记录删除失败！"), false) ||
        !remove(QStringLiteral("DELETE FROM lrb WHERE bh = ?"), {bh},
                QStringLiteral("利润表删除失败！"), false))
        return;
    if (globals().sqlca.commit() != 0) {
        globals().sqlca.rollback();
        host.messageBox(QStringLiteral("错误"), QStringLiteral("客户记录删除失败！"),
                        platform::Icon::StopSign);
        return;
    }
    cb_1->triggerClicked();
    host.messageBox(QStringLiteral("提示"), QStringLiteral("客户记录删除成功！"));
}

// After the answer to close without saving the rows are still pending, so the close question
// asks once more.
void w_khxg::cb_4_clicked() {
    if (refusesClose(askToSave(*dw_1, saveFailure)) == 0)
        close();
}

int w_khxg::closequery() {
    return refusesClose(askToSave(*dw_1, saveFailure));
}
