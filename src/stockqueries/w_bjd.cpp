#include "stockqueries/w_bjd.h"

#include "catalogue/uf_get.h"
#include "platform/display/Units.h"
#include "platform/dw/Quote.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Host.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DropDownListBox.h"
#include "platform/ui/StaticText.h"
#include "signon/globals.h"
#include "stockqueries/QueryButtons.h"
#include "stockqueries/QueryControls.h"
#include "windowparts/PlacedControls.h"
#include "windowparts/PreviewToggle.h"

namespace {

const QString unfiltered = QStringLiteral("不过滤");

}  // namespace

w_bjd::w_bjd() : platform::Window(platform::WindowType::MdiSheet) {
    setWindowTitle(QStringLiteral("配件报价单"));
    setIconFile(QStringLiteral(".\\dn1.ico"));
    resizeUnits(platform::pixelsToUnitsX(760), platform::pixelsToUnitsY(580));
    dw_1 = new platform::DataWindowControl(QStringLiteral("dw_1"), this);
    dw_1->setDataObject(QStringLiteral("dw_bjd"));
    st_1 = controls::label(this, QStringLiteral("st_1"), QStringLiteral("配件过滤"), {});
    ddlb_1 = new platform::DropDownListBox(QStringLiteral("ddlb_1"), this);
    ddlb_1->addItem(unfiltered);
    cb_4 = controls::button(this, QStringLiteral("cb_4"), QStringLiteral("设置"), {});
    cb_1 = controls::button(this, QStringLiteral("cb_1"), QStringLiteral("预览"), {});
    cb_2 = controls::button(this, QStringLiteral("cb_2"), QStringLiteral("打印"), {});
    cb_3 = controls::button(this, QStringLiteral("cb_3"), QStringLiteral("退出"), {});
    st_2 = controls::label(this, QStringLiteral("st_2"), QString(), {});
    useQueryFont(this);
    setTabOrder(dw_1, cb_1);
    setTabOrder(cb_1, cb_2);
    setTabOrder(cb_2, cb_3);
    setTabOrder(cb_3, cb_4);
    setTabOrder(cb_4, ddlb_1);

    connect(ddlb_1, &platform::DropDownListBox::selectionchanged, this,
            &w_bjd::ddlb_1_selectionchanged);
    connect(cb_4, &QPushButton::clicked, this, [] { platform::host().printerSetup(); });
    connect(cb_1, &QPushButton::clicked, this, [this] { togglePreview(*dw_1, *cb_1); });
    connect(cb_2, &QPushButton::clicked, this, [this] { openPrintDialog(*dw_1); });
    connect(cb_3, &QPushButton::clicked, this, [this] { close(); });
}

void w_bjd::resizeEvent(QResizeEvent* event) {
    platform::Window::resizeEvent(event);
    const int bottom = height() - 34;
    dw_1->setGeometry(8, 8, width() - 16, bottom - 16);
    st_1->setGeometry(8, bottom + 4, 60, 18);
    ddlb_1->setGeometry(70, bottom + 1, 140, 24);
    int x = 222;
    for (platform::CommandButton* button : {cb_4, cb_1, cb_2, cb_3}) {
        button->setGeometry(x, bottom, 70, 26);
        x += 78;
    }
    st_2->setGeometry(x + 8, bottom + 4, width() - x - 16, 18);
    st_2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void w_bjd::open() {
    dw_1->setTransObject(globals().sqlca);
    dw_1->retrieve();
    dw_1->dataWindow().setProperty(QStringLiteral("t_2.Text"),
                                   globals().dwmc + QStringLiteral("配件报价单"));
    uf_get_pjmc(*ddlb_1);
    sortItems(*ddlb_1);
    ddlb_1->setText(unfiltered);
}

// The chosen name is quoted into the filter, so a name with a quote in it filters like any
// other instead of leaving the list half filtered.
void w_bjd::ddlb_1_selectionchanged() {
    const QString chosen = ddlb_1->text();
    dw_1->setFilter(chosen == unfiltered ? QString()
                                         : QStringLiteral("pjmc=") + platform::quoteString(chosen));
    dw_1->filter();
    st_2->setText(QStringLiteral("共") + QString::number(dw_1->rowCount()) +
                  QStringLiteral("条数据"));
}
