#include "stockqueries/w_jkcx_fk.h"

#include "catalogue/uf_get.h"
#include "platform/display/Units.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Host.h"
#include "platform/text/Decimal.h"
#include "platform/text/Strings.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DropDownListBox.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/StaticText.h"
#include "signon/globals.h"
#include "stockqueries/QueryControls.h"
#include "windowparts/MasterDataSave.h"
#include "windowparts/PeriodDates.h"
#include "windowparts/PlacedControls.h"
#include "windowparts/PreviewToggle.h"

namespace {

const QString hint = QStringLiteral("请选中或取消付款标志后，点击付款日期加入或取消时间！");
const QString inRange = QStringLiteral(" FROM jkb WHERE gys LIKE ? AND rq BETWEEN ? AND ?");

// One statistic of the lines in range, narrowed by `condition`; null when the statement fails
// or sums no line.
QVariant statistic(const QString& select, const QVariantList& range, const QString& condition) {
    QVariantList row;
    if (globals().sqlca.selectInto(select + inRange + condition, range, row) != 0 || row.isEmpty())
        return {};
    return row.first();
}

QString countOf(const QString& select, const QVariantList& range, const QString& condition = {}) {
    return platform::string(statistic(select, range, condition).toLongLong());
}

// A sum keeps the amounts' two decimals whichever engine summed it; no sum is 0.
QString sumOf(const QString& select, const QVariantList& range, const QString& condition = {}) {
    const QVariant sum = statistic(select, range, condition);
    if (sum.isNull())
        return QStringLiteral("0");
    return platform::string(platform::Decimal::fromVariant(sum).round(2));
}

}  // namespace

w_jkcx_fk::w_jkcx_fk() : platform::Window(platform::WindowType::MdiSheet) {
    setWindowTitle(QStringLiteral("购进付款查询"));
    setIconFile(QStringLiteral(".\\dn1.ico"));
    resizeUnits(platform::pixelsToUnitsX(960), platform::pixelsToUnitsY(600));
    createControls();
    connectEvents();
}

void w_jkcx_fk::createControls() {
    gb_1 = new platform::GroupBox(QStringLiteral("gb_1"), QString(), this);
    gb_1->setGeometry(8, 2, 780, 44);
    st_1 =
        controls::label(this, QStringLiteral("st_1"), QStringLiteral("供应商"), {18, 18, 46, 18});
    ddlb_1 = new platform::DropDownListBox(QStringLiteral("ddlb_1"), this);
    ddlb_1->setGeometry(66, 15, 240, 22);
    st_2 = controls::label(this, QStringLiteral("st_2"), QStringLiteral("开始日期"),
                           {320, 18, 60, 18});
    em_1 = controls::dateField(this, QStringLiteral("em_1"), {382, 15, 100, 22});
    st_3 = controls::label(this, QStringLiteral("st_3"), QStringLiteral("结束日期"),
                           {496, 18, 60, 18});
    em_2 = controls::dateField(this, QStringLiteral("em_2"), {558, 15, 100, 22});
    cb_1 =
        controls::button(this, QStringLiteral("cb_1"), QStringLiteral("查询"), {676, 14, 70, 24});
    dw_1 = new platform::DataWindowControl(QStringLiteral("dw_1"), this);
    st_5 = controls::label(this, QStringLiteral("st_5"), QStringLiteral("none"), {});
    st_5->setTextColor(Qt::blue);
    st_6 = controls::label(this, QStringLiteral("st_6"), hint, {});
    st_6->setTextColor(Qt::red);
    st_6->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    gb_2 = new platform::GroupBox(QStringLiteral("gb_2"), QString(), this);
    st_4 = controls::label(this, QStringLiteral("st_4"), QStringLiteral("付款日期"), {});
    em_3 = controls::dateField(this, QStringLiteral("em_3"), {});
    cbx_1 = new platform::CheckBox(QStringLiteral("cbx_1"), QStringLiteral("选中所有"), this);
    cb_7 = controls::button(this, QStringLiteral("cb_7"), QStringLiteral("存盘"), {});
    cb_2 = controls::button(this, QStringLiteral("cb_2"), QStringLiteral("设置"), {});
    cb_3 = controls::button(this, QStringLiteral("cb_3"), QStringLiteral("预览"), {});
    cb_4 = controls::button(this, QStringLiteral("cb_4"), QStringLiteral("打印"), {});
    cb_5 = controls::button(this, QStringLiteral("cb_5"), QStringLiteral("退出"), {});
    useQueryFont(this);
}

void w_jkcx_fk::connectEvents() {
    connect(cb_1, &QPushButton::clicked, this, &w_jkcx_fk::cb_1_clicked);
    dw_1->clicked = [this](int, int, int row, const QString&) {
        dw_1_clicked(row);
        return 0;
    };
    connect(cbx_1, &QCheckBox::clicked, this, &w_jkcx_fk::cbx_1_clicked);
    connect(cb_7, &QPushButton::clicked, this, &w_jkcx_fk::cb_7_clicked);
    connect(cb_2, &QPushButton::clicked, this, [] { platform::host().printerSetup(); });
    connect(cb_3, &QPushButton::clicked, this, [this] { togglePreview(*dw_1, *cb_3); });
    connect(cb_4, &QPushButton::clicked, this, [this] { dw_1->print(); });
    connect(cb_5, &QPushButton::clicked, this, [this] { close(); });
}

void w_jkcx_fk::resizeEvent(QResizeEvent* event) {
    platform::Window::resizeEvent(event);
    const int bottom = height() - 8;
    dw_1->setGeometry(8, 52, width() - 16, bottom - 52 - 76);
    st_5->setGeometry(8, bottom - 68, width() / 2 - 8, 18);
    st_6->setGeometry(width() / 2, bottom - 68, width() / 2 - 8, 18);
    gb_2->setGeometry(8, bottom - 46, 330, 44);
    st_4->setGeometry(18, bottom - 30, 60, 18);
    em_3->setGeometry(80, bottom - 33, 100, 22);
    cbx_1->setGeometry(196, bottom - 31, 100, 20);
    int x = 352;
    for (platform::CommandButton* button : {cb_7, cb_2, cb_3, cb_4, cb_5}) {
        button->setGeometry(x, bottom - 34, 70, 26);
        x += 78;
    }
}

void w_jkcx_fk::open() {
    uf_get_dw(*ddlb_1);
    sortItems(*ddlb_1);
    const QDate today = platform::host().today();
    em_1->setText(periods::firstOfMonth(today));
    em_2->setText(periods::daysAfter(em_1->text(), 30));
    em_3->setText(platform::string(today));
    if (globals().g_qx == u"9") {
        dw_1->setDataObject(QStringLiteral("dw_jkcx"));
    } else {
        dw_1->setDataObject(QStringLiteral("dw_jkcx_5"));
        st_6->setText(QStringLiteral(""));
        em_3->setEnabled(false);
        cbx_1->setEnabled(false);
        cb_7->setEnabled(false);
    }
    dw_1->setTransObject(globals().sqlca);
    dw_1->dataWindow().setProperty(QStringLiteral("t_1.Text"),
                                   globals().dwmc + QStringLiteral("购进付款情况一览表"));
}

void w_jkcx_fk::cb_1_clicked() {
    const QVariantList range = {ddlb_1->text(), em_1->text(), em_2->text()};
    dw_1->retrieve(range);
    dw_1->dataWindow().setProperty(QStringLiteral("t_2.Text"),
                                   QStringLiteral("供应商：") + ddlb_1->text());
    showStatistics(range);
}

// From the stored lines, not the list: marks not yet saved do not count.
void w_jkcx_fk::showStatistics(const QVariantList& range) {
    const QString paid = QStringLiteral(" AND fkbz = '1'");
    const QString i_1 = countOf(QStringLiteral("SELECT count(*)"), range, paid);
    const QString i_2 = countOf(QStringLiteral("SELECT count(*)"), range);
    const QString j_1 = sumOf(QStringLiteral("SELECT sum(je)"), range, paid);
    const QString j_2 = sumOf(QStringLiteral("SELECT sum(je)"), range);
    st_5->setText(QStringLiteral("共有") + i_2 + QStringLiteral("条记录,") + j_2 +
                  QStringLiteral("元的货款！其中有") + i_1 + QStringLiteral("条记录,") + j_1 +
                  QStringLiteral("元货款已付."));
}

void w_jkcx_fk::dw_1_clicked(int row) {
    const QString date = platform::trim(em_3->text());
    if (row < 1)
        return;
    if (dw_1->getItemString(row, QStringLiteral("fkbz")) == u"1")
        dw_1->setItem(row, QStringLiteral("fksj"), date);
    else
        dw_1->setItem(row, QStringLiteral("fksj"), QVariant());
}

void w_jkcx_fk::cbx_1_clicked() {
    const bool paid = cbx_1->isChecked();
    for (int row = 1; row <= dw_1->rowCount(); ++row) {
        dw_1->setItem(row, QStringLiteral("fkbz"),
                      paid ? QStringLiteral("1") : QStringLiteral("0"));
        dw_1->setItem(row, QStringLiteral("fksj"), paid ? QVariant(em_3->text()) : QVariant());
    }
}

void w_jkcx_fk::cb_7_clicked() {
    if (saveRows(*dw_1, QStringLiteral("数据保存出错!")))
        cb_1_clicked();
}
