#include "configurations/w_new_tjpz.h"

#include <optional>

#include "catalogue/uf_get.h"
#include "catalogue/uf_numtochinese.h"
#include "documents/QuotationRecalculation.h"
#include "platform/db/Transaction.h"
#include "platform/display/Units.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Host.h"
#include "platform/text/Strings.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/ControlName.h"
#include "platform/ui/DropDownListBox.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/SingleLineEdit.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/TreeView.h"
#include "signon/globals.h"
#include "windowparts/MasterDataSave.h"
#include "windowparts/PlacedControls.h"
#include "windowparts/SplitterDrag.h"

using platform::Buttons;
using platform::Decimal;
using platform::Icon;

namespace {

const QString sheetTitle = QStringLiteral("推荐配件清单");

DocumentWindow::Mechanics editorMechanics() {
    DocumentWindow::Mechanics mechanics;
    mechanics.repaintUpperList = false;
    mechanics.previewClearsSelection = false;
    return mechanics;
}

QString timeStampNumber() {
    return platform::string(platform::host().now(), QStringLiteral("yymmddhhmmss"));
}

void setTitle(platform::DataWindowControl* sheet, const QString& text) {
    sheet->dataWindow().setProperty(QStringLiteral("t_4.Text"), text);
}

}  // namespace

w_new_tjpz::w_new_tjpz() : DocumentWindow(platform::WindowType::MdiSheet, editorMechanics()) {
    setIconFile(QStringLiteral(".\\dn1.ico"));
    resizeUnits(platform::pixelsToUnitsX(999), platform::pixelsToUnitsY(675));
    createControls();
    placeControls();
    connectEvents();
}

w_new_tjpz::~w_new_tjpz() = default;

void w_new_tjpz::createControls() {
    dw_2->setDataObject(QStringLiteral("dw_new_tjpz"));
    // The query asks for no order; the lines are shown in the order they were added.
    dw_2->setSort(QStringLiteral("xgsj A"));
    st_3 = st_6;
    platform::nameControl(st_3, QStringLiteral("st_3"));
    st_4 = new platform::StaticText(QStringLiteral("st_4"), QStringLiteral("品牌过滤"), this);
    gb_1 = new platform::GroupBox(QStringLiteral("gb_1"), QString(), this);
    gb_1->setGeometry(16, 316, 212, 230);
    gb_1->lower();
    st_1 =
        controls::label(this, QStringLiteral("st_1"), QStringLiteral("系列号"), {31, 343, 54, 16});
    sle_1 = new platform::SingleLineEdit(QStringLiteral("sle_1"), this);
    sle_1->setGeometry(94, 338, 119, 23);
    sle_1->setReadOnly(true);
    st_2 = controls::label(this, QStringLiteral("st_2"), QStringLiteral("推荐名称"),
                           {24, 377, 64, 16});
    ddlb_1 = new platform::DropDownListBox(QStringLiteral("ddlb_1"), this);
    ddlb_1->setEditable(true);
    ddlb_1->setGeometry(94, 372, 119, 23);
    cb_4 = controls::button(this, QStringLiteral("cb_4"), QStringLiteral("新增配置"),
                            {30, 410, 88, 25});
    cb_7 = controls::button(this, QStringLiteral("cb_7"), QStringLiteral("删除配置"),
                            {124, 410, 88, 25});
    cb_6 =
        controls::button(this, QStringLiteral("cb_6"), QStringLiteral("预览"), {30, 441, 88, 25});
    cb_3 =
        controls::button(this, QStringLiteral("cb_3"), QStringLiteral("打印"), {124, 441, 88, 25});
    cb_2->setGeometry(30, 472, 88, 25);
    cb_1 =
        controls::button(this, QStringLiteral("cb_1"), QStringLiteral("存盘"), {124, 472, 88, 25});
    cb_5 =
        controls::button(this, QStringLiteral("cb_5"), QStringLiteral("退出"), {30, 503, 182, 25});

    useRuntimeFont();
    for (platform::StaticText* blue : {st_3, st_4})
        blue->setTextColor(Qt::blue);
}

// The drop-down list keeps one line's height; the rest of its designed height is the list.
void w_new_tjpz::placeControls() {
    placeTree(301);
    dw_2->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dw_2->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    SplitterDrag& splitter = makeSplitter({ddlb_2, st_4});
    splitter.place(st_3, {1961, 724, 1902, 68});
    splitter.place(dw_1, {1042, 44, 3433, 656});
    splitter.place(dw_2, {1038, 832, 3442, 1696});
    splitter.place(ddlb_2, {1367, 720, 311, 92});
    splitter.place(st_4, {1106, 728, 274, 68});
    splitter.setStripOffset(ddlb_2, -8);
    splitter.setStripOffset(st_4, -6);
    st_3->setCursor(Qt::SplitVCursor);
    // The tree first, then the fields and buttons under it row by row, then the lists.
    orderTabs({tv_1, sle_1, ddlb_1, cb_4, cb_7, cb_6, cb_3, cb_2, cb_1, cb_5, dw_1, ddlb_2, dw_2});
}

void w_new_tjpz::connectEvents() {
    // The editor's parts list shows no picture.
    dw_1->rButtonDown = [](int, int, int, const QString&) {};
    connectSheetButtons();
    connect(cb_1, &platform::CommandButton::clicked, this, &w_new_tjpz::cb_1_clicked);
    connect(cb_2, &platform::CommandButton::clicked, this, &w_new_tjpz::cb_2_clicked);
    connect(cb_4, &platform::CommandButton::clicked, this, &w_new_tjpz::cb_4_clicked);
    connect(cb_7, &platform::CommandButton::clicked, this, &w_new_tjpz::cb_7_clicked);
    connect(ddlb_1, &platform::DropDownListBox::selectionchanged, this,
            &w_new_tjpz::ddlb_1_selectionchanged);
}

void w_new_tjpz::open() {
    setWindowTitle(QStringLiteral("电脑配件推荐配置"));
    us_tree();
    dw_1->setTransObject(globals().sqlca);
    dw_2->setTransObject(globals().sqlca);
    st_3->setText(QStringLiteral("↑双击配件数据可添加到配件清单 ↓双击配件数据可从配件清单中删除"));
    uf_get_tjpz(*ddlb_1);
    sle_1->setText(timeStampNumber());
    setTitle(dw_2, sheetTitle);
    retrieveLines();
}

void w_new_tjpz::retrieveLines() {
    dw_2->retrieve({platform::trim(ddlb_1->text())});
}

void w_new_tjpz::refillNames() {
    ddlb_1->reset();
    uf_get_tjpz(*ddlb_1);
}

void w_new_tjpz::ddlb_1_selectionchanged() {
    const QString name = platform::trim(ddlb_1->text());
    retrieveLines();
    setTitle(dw_2, name + sheetTitle);
}

void w_new_tjpz::cb_4_clicked() {
    dw_2->reset();
    st_2->setText(QStringLiteral("新推荐名"));
    ddlb_1->reset();
    ddlb_1->setFocus();
    setTitle(dw_2, sheetTitle);
    sle_1->setText(timeStampNumber());
}

// The DELETE is committed at once, so no later rollback brings the configuration back.
void w_new_tjpz::cb_7_clicked() {
    const QString name = platform::trim(ddlb_1->text());
    if (platform::host().messageBox(QStringLiteral("删除！"),
                                    QStringLiteral("确实删除*") + name + QStringLiteral("*配置吗?"),
                                    Icon::Question, Buttons::YesNo, 2) != 1)
        return;
    platform::Transaction& sqlca = globals().sqlca;
    if (sqlca.execute(QStringLiteral("DELETE FROM tjpz WHERE xm = ?"), {name}) == 0 &&
        sqlca.commit() == 0) {
        platform::host().messageBox(QStringLiteral("提示"),
                                    QStringLiteral("删除") + name + QStringLiteral("配置成功！"));
        refillNames();
        retrieveLines();
        return;
    }
    sqlca.rollback();
    platform::host().messageBox(QStringLiteral("错误"),
                                QStringLiteral("删除") + name + QStringLiteral("配置不成功！"),
                                Icon::StopSign);
}

// A line without a price or quantity has no amount, and the total has none from there on. An
// amount the lines could not store leaves lines and sheet as they were.
void w_new_tjpz::cb_2_clicked() {
    const int rows = dw_2->rowCount();
    dw_2->acceptText();
    if (const QString fault = QuotationRecalculation::amountFault(dw_2->dataWindow());
        !fault.isEmpty()) {
        platform::host().messageBox(QStringLiteral("提示"), fault, Icon::Exclamation);
        return;
    }
    std::optional<Decimal> total = Decimal();
    for (int row = 1; row <= rows; ++row) {
        const QVariant dj = dw_2->getItem(row, QStringLiteral("dj"));
        const QVariant sl = dw_2->getItem(row, QStringLiteral("sl"));
        if (dj.isNull() || sl.isNull()) {
            total.reset();
            dw_2->setItem(row, QStringLiteral("je"), QVariant());
            continue;
        }
        const Decimal amount = dw_2->getItemDecimal(row, QStringLiteral("dj")) *
                               dw_2->getItemDecimal(row, QStringLiteral("sl"));
        if (total)
            *total += amount;
        dw_2->setItem(row, QStringLiteral("je"), amount);
    }
    dw_2->dataWindow().setProperty(
        QStringLiteral("t_5.Text"),
        total ? QStringLiteral("合计金额大写(￥)") + uf_numtochinese(*total) : QString());
}

int w_new_tjpz::dw_2_itemchanged(int, int, const QString&) {
    return 0;
}

// Every shown line takes the number and the name now shown. The save is reported only once it
// is committed; a failed one is rolled back and leaves the lines ready to be saved again.
void w_new_tjpz::cb_1_clicked() {
    const QString number = platform::trim(sle_1->text());
    const QString name = platform::trim(ddlb_1->text());
    const int rows = dw_2->rowCount();
    for (int row = 1; row <= rows; ++row) {
        dw_2->selectRow(row, true);
        dw_2->setItem(row, QStringLiteral("zjh"), number);
        dw_2->setItem(row, QStringLiteral("xm"), name);
    }
    dw_2->selectRow(0, false);
    QString reason;
    if (updateAndCommit(*dw_2, reason)) {
        platform::host().messageBox(QStringLiteral("提示"), QStringLiteral("数据保存成功!"),
                                    Icon::Information);
        refillNames();
        ddlb_1->setText(rows > 0 ? name : QString());
        st_2->setText(QStringLiteral("推荐名称"));
        return;
    }
    showSaveFailure(QStringLiteral("数据保存出错,请与管理员联系!"), reason);
}
