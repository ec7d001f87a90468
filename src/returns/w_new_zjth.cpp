#include "returns/w_new_zjth.h"

#include "platform/db/Transaction.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Host.h"
#include "platform/text/Strings.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DropDownListBox.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/Placement.h"
#include "platform/ui/SingleLineEdit.h"
#include "platform/ui/StaticText.h"
#include "signon/globals.h"
#include "windowparts/PlacedControls.h"

namespace {

// An amount as the edit masks and the sheet show it.
QString amountText(const QVariant& value) {
    return platform::string(platform::Decimal::fromVariant(value), QStringLiteral("0.00"));
}

}  // namespace

w_new_zjth::w_new_zjth()
    : PrepaidSaleWindow(platform::WindowType::MdiSheet, {}),
      booking(globals().sqlca, dw_2->dataWindow(), dw_3, dw_6, dw_8) {
    setIconFile(QStringLiteral(".\\dn1.ico"));
    resizeUnits(4567, 2700);
    createControls();
    placeControls();
    connectEvents();
}

w_new_zjth::~w_new_zjth() = default;

void w_new_zjth::createControls() {
    st_11 = controls::label(this, QStringLiteral("st_11"),
                            QStringLiteral("整单退库请在此输入装机单据号码"), {14, 266, 214, 16});
    sle_6 = controls::at(new platform::SingleLineEdit(QStringLiteral("sle_6"), this),
                         {14, 288, 136, 23});
    cb_7 = new platform::CommandButton(QStringLiteral("cb_7"), QStringLiteral("查找"), this);
    createCustomerFields(316);
    createDealAmount(507);
    createTaxBoxes();
    createSheetButtons(577, QStringLiteral("退库存盘"), QStringLiteral("新退单"));
    createStripHints();
    createMargins(QStringLiteral("none"));
    dw_4.setObjectName(QStringLiteral("dw_4"));
    useRuntimeFont();
    for (platform::StaticText* blue : {st_6, st_7, st_8, st_11})
        blue->setTextColor(Qt::blue);
}

// The lookup button stands outside the strip, beside its number field. The tax and
// prepayment boxes come before the speak button in the tab order.
void w_new_zjth::placeControls() {
    placeTree(250);
    platform::placeUnits(cb_7, 713, 1152, 320, 92);
    splitter = &placeLists({ddlb_2, st_7, st_8}, 1704);
    setTabOrder(sle_6, cb_7);
    orderFieldTabs(sle_2);
    setTabOrder(em_2, pb_1);
    setTabOrder(pb_1, cb_8);
}

void w_new_zjth::connectEvents() {
    connectSheetEvents();
    connectPrepaidEvents();
    dw_1->doubleClicked = [this](int, int, int row, const QString&) { dw_1_doubleclicked(row); };
    connect(cb_1, &platform::CommandButton::clicked, this, &w_new_zjth::cb_1_clicked);
    connect(cb_4, &platform::CommandButton::clicked, this, &w_new_zjth::cb_4_clicked);
    connect(cb_7, &platform::CommandButton::clicked, this, &w_new_zjth::cb_7_clicked);
}

void w_new_zjth::open() {
    openSheet(QStringLiteral("配件退库"), QStringLiteral("退库清单"));
    openPrepaid();
    dw_4.setTransObject(globals().sqlca);
}

void w_new_zjth::dw_1_doubleclicked(int row) {
    DocumentWindow::dw_1_doubleclicked(row);
    cb_7->setEnabled(false);
}

// The quotation's recalculation; only the cashier line is shorter on a return.
void w_new_zjth::cb_2_clicked() {
    PrepaidSaleWindow::cb_2_clicked();
    dw_2->dataWindow().setProperty(QStringLiteral("t_10.Text"), QStringLiteral("出纳员："));
}

// The whole-order lookup: the sale's lines are appended as it stored them, its customer, deal
// amount, tax tick, cost and prepayment taken over, and the customer fields and the parts list
// locked until the next return. A number without lines changes nothing.
void w_new_zjth::cb_7_clicked() {
    dw_4.retrieve({platform::trim(sle_6->text())});
    const int n = dw_4.rowCount();
    if (n <= 0)
        return;
    for (int row = 1; row <= n; ++row)
        appendSaleLine(row);
    takeOverSale(n);
}

void w_new_zjth::appendSaleLine(int row) {
    const QString rq = platform::string(platform::host().today(), QStringLiteral("yyyy/mm/dd"));
    const QString jsr = platform::trim(sle_5->text());
    const int line = dw_2->insertRow(0);
    for (const char* column : {"zjh", "pjmc", "pp", "gg", "dj", "sl", "je", "pxq", "xgsj", "gys",
                               "in_price", "xm", "dh"}) {
        const QString name = QString::fromLatin1(column);
        dw_2->setItem(line, name, dw_4.getItem(row, name));
    }
    dw_2->setItem(line, QStringLiteral("rq"), rq);
    dw_2->setItem(line, QStringLiteral("jsr"), jsr);
    for (const char* column : {"dz", "xlh"}) {
        const QString name = QString::fromLatin1(column);
        dw_2->setItem(line, name, dw_4.getItem(row, name));
    }
}

void w_new_zjth::takeOverSale(int row) {
    Globals& g = globals();
    platform::DataWindow& sheet = dw_2->dataWindow();
    sle_2->setText(dw_4.getItemString(row, QStringLiteral("xm")));
    sheet.setProperty(QStringLiteral("t_7.Text"), QStringLiteral("姓名：") + sle_2->text());
    sle_4->setText(dw_4.getItemString(row, QStringLiteral("dz")));
    sle_3->setText(dw_4.getItemString(row, QStringLiteral("dh")));
    sheet.setProperty(QStringLiteral("t_8.Text"), QStringLiteral("电话：") + sle_3->text());
    const QVariant cje = dw_4.getItem(row, QStringLiteral("cje"));
    em_1->setText(cje.isNull() ? QString() : amountText(cje));
    const QVariant sje = dw_4.getItem(row, QStringLiteral("sje"));
    if (!sje.isNull() && !platform::Decimal::fromVariant(sje).isZero())
        cbx_1->setChecked(true);
    const QString zjh = dw_4.getItemString(row, QStringLiteral("zjh"));
    QVariantList cost;
    if (g.sqlca.selectInto(QStringLiteral("SELECT cbe FROM fyzb WHERE zjh = ?"), {zjh}, cost) == 0)
        d_cb = platform::Decimal::fromVariant(cost.value(0));
    QVariantList paid;
    g.sqlca.selectInto(QStringLiteral("SELECT yfk FROM fyzb WHERE zjh = ?"), {zjh}, paid);
    const QVariant yfk = paid.value(0);
    if (!yfk.isNull() && !platform::Decimal::fromVariant(yfk).isZero()) {
        cbx_2->setChecked(true);
        cbx_2->setText(QStringLiteral("   预付款"));
        em_2->setVisible(true);
        em_2->setText(amountText(yfk));
    }
    sheet.setProperty(QStringLiteral("t_6.Text"), QStringLiteral("系列号：") + sle_1->text());
    sheet.setProperty(QStringLiteral("t_cj.Text"), cje.isNull() ? QString() : amountText(cje));
    for (QWidget* locked : {static_cast<QWidget*>(sle_2), static_cast<QWidget*>(sle_3),
                            static_cast<QWidget*>(sle_4), static_cast<QWidget*>(dw_1)})
        locked->setEnabled(false);
}

// A new return; the sheet's tax label follows the cleared tax box.
void w_new_zjth::cb_4_clicked() {
    clearSheet();
    clearTaxBoxes();
    for (QWidget* unlocked :
         {static_cast<QWidget*>(cb_7), static_cast<QWidget*>(dw_1), static_cast<QWidget*>(sle_2),
          static_cast<QWidget*>(sle_3), static_cast<QWidget*>(sle_4)})
        unlocked->setEnabled(true);
    dw_2->reset();
}

void w_new_zjth::cb_1_clicked() {
    const ReturnBooking::Outcome outcome = booking.book(dealAtPress());
    ReturnBooking::report(outcome);
    if (outcome.status != ReturnBooking::Status::Booked)
        return;
    cb_1->setEnabled(false);
    cb_4->setEnabled(true);
}
