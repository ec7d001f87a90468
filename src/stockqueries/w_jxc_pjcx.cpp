#include "stockqueries/w_jxc_pjcx.h"

#include "catalogue/us_tree.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Host.h"
#include "platform/text/Strings.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/SingleLineEdit.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/TreeView.h"
#include "signon/globals.h"
#include "stockqueries/QueryControls.h"
#include "windowparts/PeriodDates.h"
#include "windowparts/PlacedControls.h"
#include "windowparts/PreviewToggle.h"
#include "windowparts/SplitterDrag.h"

w_jxc_pjcx::w_jxc_pjcx() : platform::Window(platform::WindowType::MdiSheet) {
    setMinBox(false);
    setMaxBox(false);
    setResizable(false);
    resizeUnits(4507, 2904);
    createControls();
    placeControls();
    connectEvents();
}

void w_jxc_pjcx::createControls() {
    tv_1 = new platform::TreeView(QStringLiteral("tv_1"), this);
    for (const char* picture : {"Custom039!", "Tables!", "Custom053!", "Custom052!"})
        tv_1->addPicture(QString::fromLatin1(picture));
    dw_1 = new platform::DataWindowControl(QStringLiteral("dw_1"), this);
    dw_1->setDataObject(QStringLiteral("dw_new_bjxs"));
    dw_1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    st_3 = new platform::StaticText(QStringLiteral("st_3"), QString(), this);
    st_3->setTextColor(Qt::blue);
    st_3->setCursor(Qt::SplitVCursor);
    dw_2 = new platform::DataWindowControl(QStringLiteral("dw_2"), this);
    dw_2->setDataObject(QStringLiteral("dw_jxc_cx2"));
    dw_list.setObjectName(QStringLiteral("dw_list"));
    gb_1 = new platform::GroupBox(QStringLiteral("gb_1"), QString(), this);
    gb_1->lower();
    st_1 = controls::label(this, QStringLiteral("st_1"), QStringLiteral("配件系列号"), {});
    sle_1 = new platform::SingleLineEdit(QStringLiteral("sle_1"), this);
    st_2 = controls::label(this, QStringLiteral("st_2"), QStringLiteral("开始日期"), {});
    em_1 = controls::dateField(this, QStringLiteral("em_1"), {});
    st_4 = controls::label(this, QStringLiteral("st_4"), QStringLiteral("结束日期"), {});
    em_2 = controls::dateField(this, QStringLiteral("em_2"), {});
    cb_1 = controls::button(this, QStringLiteral("cb_1"), QStringLiteral("搜索"), {});
    cb_6 = controls::button(this, QStringLiteral("cb_6"), QStringLiteral("预览"), {});
    cb_3 = controls::button(this, QStringLiteral("cb_3"), QStringLiteral("打印"), {});
    cb_5 = controls::button(this, QStringLiteral("cb_5"), QStringLiteral("退出"), {});
    useQueryFont(this);
}

// In window units, as designed; the splitter keeps the places of the bar and the two lists.
void w_jxc_pjcx::placeControls() {
    platform::placeUnits(tv_1, 64, 40, 914, 1496);
    platform::placeUnits(gb_1, 73, 1576, 905, 936);
    platform::placeUnits(st_1, 110, 1680, 300, 64);
    platform::placeUnits(sle_1, 420, 1664, 520, 88);
    platform::placeUnits(st_2, 110, 1800, 300, 64);
    platform::placeUnits(em_1, 420, 1784, 520, 88);
    platform::placeUnits(st_4, 110, 1920, 300, 64);
    platform::placeUnits(em_2, 420, 1904, 520, 88);
    platform::placeUnits(cb_1, 150, 2080, 340, 112);
    platform::placeUnits(cb_6, 560, 2080, 340, 112);
    platform::placeUnits(cb_3, 150, 2240, 340, 112);
    platform::placeUnits(cb_5, 560, 2240, 340, 112);
    splitter = new SplitterDrag(st_3, dw_1, dw_2, {}, {60, 60, true}, this);
    splitter->place(dw_1, {1042, 44, 3351, 672});
    splitter->place(st_3, {1056, 720, 2496, 52});
    splitter->place(dw_2, {1038, 792, 3360, 1724});
}

void w_jxc_pjcx::connectEvents() {
    connect(tv_1, &platform::TreeView::selectionchanged, this, &w_jxc_pjcx::tv_1_selectionchanged);
    dw_1->clicked = [this](int, int, int row, const QString&) { return dw_1_clicked(row); };
    connect(cb_1, &QPushButton::clicked, this, &w_jxc_pjcx::cb_1_clicked);
    connect(cb_6, &QPushButton::clicked, this, [this] { togglePreview(*dw_2, *cb_6); });
    connect(cb_3, &QPushButton::clicked, this, [this] { dw_2->print(); });
    connect(cb_5, &QPushButton::clicked, this, [this] { close(); });
}

void w_jxc_pjcx::open() {
    setWindowTitle(QStringLiteral("电脑配件查询"));
    us_tree();
    dw_1->setTransObject(globals().sqlca);
    dw_2->setTransObject(globals().sqlca);
    st_3->setText(QStringLiteral("↑单击配件数据可查看配件进出详细清单"));
    em_1->setText(periods::firstOfYear(platform::host().today()));
    em_2->setText(periods::daysAfter(em_1->text(), 364));
}

void w_jxc_pjcx::us_tree() {
    ::us_tree(*tv_1, dw_list);
}

// Only a category without sub-categories holds parts; choosing any other item keeps the list.
void w_jxc_pjcx::tv_1_selectionchanged() {
    platform::TreeViewItem item;
    if (tv_1->getItem(tv_1->findItem(platform::TreeNavigation::CurrentTreeItem, 0), item) != 1 ||
        item.children)
        return;
    dw_1->retrieve({item.label});
}

int w_jxc_pjcx::dw_1_clicked(int row) {
    dw_1->selectRow(0, false);
    r_1 = row;
    if (r_1 > 0) {
        dw_1->selectRow(r_1, true);
        s_xlh = dw_1->getItemString(r_1, QStringLiteral("xlh"));
        sle_1->setText(s_xlh);
        dw_2->retrieve({s_xlh, em_1->text(), em_2->text()});
    }
    return 0;
}

void w_jxc_pjcx::cb_1_clicked() {
    dw_2->retrieve({platform::trim(sle_1->text()), em_1->text(), em_2->text()});
}
