#include "customers/CustomerLookupWindow.h"

#include "customers/CustomerNumbers.h"
#include "customers/DealHeading.h"
#include "platform/db/Transaction.h"
#include "platform/display/Fonts.h"
#include "platform/display/Units.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Host.h"
#include "platform/text/Strings.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DropDownListBox.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/SingleLineEdit.h"
#include "platform/ui/StaticText.h"
#include "signon/globals.h"
#include "windowparts/PlacedControls.h"

CustomerLookupWindow::CustomerLookupWindow(const QString& dataObject, int width)
    : platform::Window(platform::WindowType::MdiSheet) {
    setIconFile(QStringLiteral(".\\dn1.ico"));
    resizeUnits(platform::pixelsToUnitsX(width), platform::pixelsToUnitsY(600));
    gb_1 = new platform::GroupBox(QStringLiteral("gb_1"), QString(), this);
    gb_1->setGeometry(8, 2, 330, 42);
    rb_1 = new platform::RadioButton(QStringLiteral("rb_1"), QStringLiteral("客户姓名"), this);
    rb_1->setGeometry(16, 16, 82, 20);
    rb_1->setChecked(true);
    rb_2 = new platform::RadioButton(QStringLiteral("rb_2"), QStringLiteral("客户电话"), this);
    rb_2->setGeometry(100, 16, 82, 20);
    sle_1 = new platform::SingleLineEdit(QStringLiteral("sle_1"), this);
    sle_1->setGeometry(186, 14, 144, 24);
    st_1 = new platform::StaticText(QStringLiteral("st_1"), QStringLiteral("系列号"), this);
    st_1->setGeometry(348, 18, 48, 18);
    ddlb_1 = new platform::DropDownListBox(QStringLiteral("ddlb_1"), this);
    ddlb_1->setEditable(true);
    // A typed number is looked up, never added to the numbers found.
    ddlb_1->setInsertPolicy(QComboBox::NoInsert);
    ddlb_1->setGeometry(398, 14, 140, 24);
    cb_1 =
        controls::button(this, QStringLiteral("cb_1"), QStringLiteral("检索"), {546, 14, 60, 24});
    dw_1 = new platform::DataWindowControl(QStringLiteral("dw_1"), this);
    dw_1->setDataObject(dataObject);
    dw_1->setGeometry(8, 52, width - 16, 500);
    dw_1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dw_1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(sle_1, &platform::SingleLineEdit::modified, this,
            &CustomerLookupWindow::sle_1_modified);
}

void CustomerLookupWindow::useWindowFont() {
    const QFont font = platform::runtimeFont(QStringLiteral("宋体"), 10);
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control != dw_1)
            control->setFont(font);
    }
}

void CustomerLookupWindow::open() {
    dw_1->setTransObject(globals().sqlca);
    dw_1->dataWindow().setProperty(QStringLiteral("t_4.Text"),
                                   globals().dwmc + QStringLiteral("配件清单"));
}

// The list keeps the numbers sorted. A search that failed leaves the name pending, so Enter or
// leaving the field searches again.
void CustomerLookupWindow::sle_1_modified() {
    if (!findCustomerNumbers(*ddlb_1, rb_1->isChecked(), platform::trim(sle_1->text()),
                             NumberOrder::Sorted))
        sle_1->setChanged(true);
}

CustomerLookupWindow::Retrieval CustomerLookupWindow::retrieveDeal(const QString& s_zjh) {
    Retrieval result;
    if (s_zjh.isEmpty()) {
        platform::host().messageBox(QStringLiteral("注意"),
                                    QStringLiteral("系列号为空，请输入客户姓名或电话后回车！"));
        return result;
    }
    dw_1->retrieve({s_zjh});
    // The customer, salesman and deal amount stand on every line of the deal; the first line
    // gives them, and a number without lines leaves them empty and 0.
    QVariantList deal;
    globals().sqlca.selectInto(QStringLiteral("SELECT xm, dh, jsr, cje FROM khb WHERE zjh = ?"),
                               {s_zjh}, deal);
    result.cjj = platform::Decimal::fromVariant(deal.value(3));
    DealHeading{ddlb_1->text(), deal.value(0).toString(), deal.value(1).toString(),
                deal.value(2).toString(), result.cjj}
        .showOn(dw_1->dataWindow());
    result.retrieved = true;
    result.rows = dw_1->rowCount();
    return result;
}
