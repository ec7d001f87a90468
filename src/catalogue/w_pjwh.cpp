#include "catalogue/w_pjwh.h"

#include <QDir>
#include <QFrame>

#include "catalogue/uf_get.h"
#include "catalogue/uo_btnset.h"
#include "platform/display/Fonts.h"
#include "platform/display/Units.h"
#include "platform/dw/Quote.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Host.h"
#include "platform/text/Strings.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DropDownListBox.h"
#include "platform/ui/StaticText.h"
#include "signon/globals.h"
#include "windowparts/MasterDataSave.h"

namespace {

const QString noFilter = QStringLiteral("不过滤");
const QString closeFailure = QStringLiteral("数据保存出错,请查明是否主键重复!");
constexpr int longestPicturePath = 40;
// Rows of the opened lists, from their heights of 150 and 156 pixels.
constexpr int listRows = 9;

QFont windowFont() {
    return platform::runtimeFont(QStringLiteral("宋体"), 9);
}

platform::StaticText* text(const QString& name, const QString& content, const QRect& place,
                           QWidget* parent) {
    auto* control = new platform::StaticText(name, content, parent);
    control->setFont(windowFont());
    control->setGeometry(place);
    return control;
}

platform::DropDownListBox* list(const QString& name, const QStringList& entries, const QRect& place,
                                QWidget* parent) {
    auto* control = new platform::DropDownListBox(name, parent);
    control->setFont(windowFont());
    control->addItems(entries);
    control->setMaxVisibleItems(listRows);
    control->setGeometry(place);
    return control;
}

QString sortText(const QString& choice) {
    static const QList<std::pair<QString, QString>> orders = {
        {QStringLiteral("按品牌"), QStringLiteral("pp A,gg A")},
        {QStringLiteral("按单价"), QStringLiteral("dj D,PP A,gg A")},
        {QStringLiteral("按规格"), QStringLiteral("gg A,pp A")},
        {QStringLiteral("按库存"), QStringLiteral("sl D")},
    };
    for (const auto& [shown, order] : orders) {
        if (shown == choice)
            return order;
    }
    return QStringLiteral("xlh A");
}

}  // namespace

w_pjwh::w_pjwh() : platform::Window(platform::WindowType::MdiSheet) {
    setWindowTitle(QStringLiteral("配件维护"));
    setIconFile(QStringLiteral(".\\dn1.ico"));
    resizeUnits(platform::pixelsToUnitsX(1009), platform::pixelsToUnitsY(682));
    createControls();
    connectEvents();
}

void w_pjwh::createControls() {
    st_5 = text(QStringLiteral("st_5"), QString(), {25, 612, 706, 17}, this);
    st_5->setTextColor(QColor(255, 0, 0));
    st_3 = text(QStringLiteral("st_3"), QString(), {27, 590, 585, 17}, this);
    st_3->setTextColor(QColor(255, 0, 0));
    st_4 = text(QStringLiteral("st_4"), QString(), {620, 599, 115, 13}, this);
    st_2 = text(QStringLiteral("st_2"), QStringLiteral("排序"), {206, 559, 37, 14}, this);
    st_1 = text(QStringLiteral("st_1"), QStringLiteral("过滤"), {27, 558, 36, 17}, this);
    ddlb_2 = list(QStringLiteral("ddlb_2"),
                  {QStringLiteral("按品牌"), QStringLiteral("按单价"), QStringLiteral("按规格"),
                   QStringLiteral("按库存"), QStringLiteral("按序号")},
                  {256, 555, 86, 20}, this);
    ddlb_1 = list(QStringLiteral("ddlb_1"), {noFilter}, {80, 556, 98, 20}, this);
    uo_1 = new uo_btnset(QStringLiteral("uo_1"), this);
    uo_1->move(614, 551);
    cb_1 = new platform::CommandButton(QStringLiteral("cb_1"), QStringLiteral("退出"), this);
    cb_1->setFont(windowFont());
    cb_1->setGeometry(884, 552, 87, 28);
    dw_1 = new platform::DataWindowControl(QStringLiteral("dw_1"), this);
    dw_1->setFrameShadow(QFrame::Sunken);
    dw_1->setGeometry(10, 15, 975, 521);
    setTabOrder(dw_1, ddlb_1);
    setTabOrder(ddlb_1, ddlb_2);
    setTabOrder(ddlb_2, uo_1->cb_1);
    setTabOrder(uo_1->cb_3, cb_1);
}

void w_pjwh::connectEvents() {
    connect(ddlb_2, &platform::DropDownListBox::selectionchanged, this,
            &w_pjwh::ddlb_2_selectionchanged);
    connect(ddlb_1, &platform::DropDownListBox::selectionchanged, this,
            &w_pjwh::ddlb_1_selectionchanged);
    connect(cb_1, &platform::CommandButton::clicked, this, &w_pjwh::cb_1_clicked);
    dw_1->retrieveEnd = [this](int rows) { dw_1_retrieveend(rows); };
    dw_1->clicked = [this](int, int, int row, const QString&) {
        dw_1_clicked(row);
        return 0;
    };
    dw_1->rButtonDown = [this](int, int, int, const QString&) { dw_1_rbuttondown(); };
}

// The stock quantity can be typed only in the administrator's layout.
void w_pjwh::open() {
    old_dir = globals().ls_dir;
    dw_1->setDataObject(globals().g_qx == u"9" ? QStringLiteral("dw_new_pjwh")
                                               : QStringLiteral("dw_new_pjwh_5"));
    dw_1->setTransObject(globals().sqlca);
    dw_1->retrieve();
    dw_1->setRowFocusIndicator(platform::RowFocusIndicator::Hand);
    const QString highest = highestPartCode();
    uo_1->dw_name = dw_1;
    globals().l_code = platform::toLong(highest);
    uf_get_pjmc(*ddlb_1);
    ddlb_1->setText(noFilter);
    ddlb_2->setText(QStringLiteral("按品牌"));
    st_3->setText(
        QStringLiteral("注：新增加配件时配件数量输入为0.再进行商品入库操作。"
                       "点鼠标右键可添加配件图片路径。"));
    st_5->setText(
        QStringLiteral("    请勿随意修改数据，以避免配件数据数量及参数不符。"
                       "图片路径及文件名请勿超过40字符。"));
}

// The greatest code as the database orders texts; "100000" for an empty table and the empty
// text when the statement fails.
QString w_pjwh::highestPartCode() const {
    QVariantList row;
    if (globals().sqlca.selectInto(QStringLiteral("select max ( xlh ) from pjb"), {}, row) != 0)
        return QStringLiteral("");
    return row.value(0).isNull() ? QStringLiteral("100000") : row.value(0).toString();
}

void w_pjwh::ddlb_2_selectionchanged() {
    dw_1->setSort(sortText(ddlb_2->text()));
    dw_1->sort();
}

// The part name is quoted, so a name holding a quote still filters exactly that name.
void w_pjwh::ddlb_1_selectionchanged() {
    const QString name = ddlb_1->text();
    dw_1->setFilter(name == noFilter ? QString()
                                     : QStringLiteral("pjmc=") + platform::quoteString(name));
    dw_1->filter();
    showRowCount(dw_1->rowCount());
}

void w_pjwh::dw_1_retrieveend(int rows) {
    showRowCount(rows);
}

void w_pjwh::showRowCount(int rows) {
    st_4->setText(QStringLiteral("共") + platform::string(rows) + QStringLiteral("条数据"));
}

void w_pjwh::dw_1_clicked(int row) {
    dw_1->selectRow(0, false);
    if (row != 0)
        dw_1->selectRow(row, true);
}

// The path goes into the current row, not the row under the pointer; its length test stands in
// for the column's rule.
void w_pjwh::dw_1_rbuttondown() {
    const int r = dw_1->getRow();
    dw_1->selectRow(r, true);
    if (r < 1)
        return;
    const QString path = platform::host().openFileDialog(
        QStringLiteral("选择图片文件"), QString(),
        QStringLiteral("JPG Files (*.JPG),*.JPG,BMP Files (*.BMP),*.BMP,"
                       "GIF Files (*.GIF),*.GIF,ALL Files (*.*),*.*"));
    if (platform::len(path) > longestPicturePath) {
        platform::host().messageBox(QStringLiteral("提示"),
                                    QStringLiteral("路径及文件名太长，请改短后继续选择！"));
        return;
    }
    if (!path.isEmpty())
        dw_1->setItem(r, QStringLiteral("cs2"), path);
}

// The program directory is made current again whatever the answer; a file dialog may have
// changed it.
int w_pjwh::closequery() {
    const int result = refusesClose(askToSave(*dw_1, closeFailure));
    QDir::setCurrent(old_dir);
    return result;
}

// After the second answer the rows are still pending, so the close question asks once more.
void w_pjwh::cb_1_clicked() {
    if (refusesClose(askToSave(*dw_1, closeFailure)) == 0)
        close();
}
