#include "documents/PrepaidSaleWindow.h"

#include "documents/DealAmount.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Host.h"
#include "platform/sys/Profile.h"
#include "platform/text/Strings.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/SingleLineEdit.h"
#include "platform/ui/StaticText.h"
#include "signon/globals.h"
#include "windowparts/PlacedControls.h"

namespace {

const QString fullPayment = QStringLiteral("   预付款(不选为全额支付)");

}  // namespace

PrepaidSaleWindow::~PrepaidSaleWindow() = default;

void PrepaidSaleWindow::createTaxBoxes() {
    cbx_1 =
        new platform::CheckBox(QStringLiteral("cbx_1"), QStringLiteral("   调整为含税价"), this);
    cbx_1->setGeometry(40, 532, 132, 16);
    cbx_2 = new platform::CheckBox(QStringLiteral("cbx_2"), fullPayment, this);
    cbx_2->setGeometry(39, 553, 186, 16);
    em_2 = new platform::EditMask(QStringLiteral("em_2"), QStringLiteral("###,###.00"), this);
    em_2->setGeometry(124, 549, 83, 23);
}

// The margin in plain text lies behind the line list.
void PrepaidSaleWindow::createMargins(const QString& marginText) {
    st_10 = controls::label(this, QStringLiteral("st_10"), marginText, {779, 616, 100, 16});
    st_10->stackUnder(dw_2);
    st_9 = controls::label(this, QStringLiteral("st_9"), QString(), {913, 635, 69, 16});
}

void PrepaidSaleWindow::connectPrepaidEvents() {
    connect(cb_2, &platform::CommandButton::clicked, this, &PrepaidSaleWindow::cb_2_clicked);
    connect(cb_8, &platform::CommandButton::clicked, this, &PrepaidSaleWindow::cb_8_clicked);
    connect(cbx_1, &platform::CheckBox::clicked, this, &PrepaidSaleWindow::cbx_1_clicked);
    connect(cbx_2, &platform::CheckBox::clicked, this, &PrepaidSaleWindow::cbx_2_clicked);
    sle_2->installEventFilter(this);
}

void PrepaidSaleWindow::openPrepaid() {
    globals().r_slv = platform::toReal(
        platform::dec(platform::profileString(pbIni(), QStringLiteral("other"),
                                              QStringLiteral("sl"), QStringLiteral("6")))
            .toString());
    em_2->hide();
}

void PrepaidSaleWindow::clearTaxBoxes() {
    cbx_1->setChecked(false);
    cbx_2->setChecked(false);
    cbx_2->setText(fullPayment);
    em_2->clear();
    em_2->hide();
    DealAmount::withoutTax(dw_2->dataWindow());
}

QuotationRecalculation::Fields PrepaidSaleWindow::sheetFields() const {
    return {sle_1->text(), sle_2->text(), sle_3->text(), globals().g_operater};
}

void PrepaidSaleWindow::cb_2_clicked() {
    const std::optional<QuotationRecalculation::Result> result =
        QuotationRecalculation::recalculate(dw_2->dataWindow(), sheetFields(), pbIni());
    if (!result)
        return;
    d_cb = result->d_cb;
    st_10->setText(result->st_10);
    st_9->setText(result->st_9);
    em_1->setText(result->em_1);
}

int PrepaidSaleWindow::dw_2_itemchanged(int, int, const QString&) {
    QuotationRecalculation::recomputeEdit(dw_2->dataWindow(), sheetFields());
    return 0;
}

void PrepaidSaleWindow::cbx_1_clicked() {
    if (cbx_1->isChecked()) {
        em_1->setText(DealAmount::taxInclusive(dw_2->dataWindow(), em_1->text(), globals().r_slv));
        return;
    }
    cb_2->triggerClicked();
    DealAmount::withoutTax(dw_2->dataWindow());
}

void PrepaidSaleWindow::cbx_2_clicked() {
    const bool prepaid = cbx_2->isChecked();
    em_2->setVisible(prepaid);
    cbx_2->setText(prepaid ? QStringLiteral("   预付款") : fullPayment);
}

void PrepaidSaleWindow::cb_8_clicked() {
    DealAmount::typed(dw_2->dataWindow(), em_1->text());
}

void PrepaidSaleWindow::focusLeft(QObject* watched) {
    if (watched == sle_2)
        sle_2_losefocus();
    else
        SaleDocumentWindow::focusLeft(watched);
}

void PrepaidSaleWindow::sle_2_losefocus() {
    dw_2->dataWindow().setProperty(QStringLiteral("t_7.Text"),
                                   QStringLiteral("姓名：") + sle_2->text());
    tooLong(sle_2, sle_2->text(), QStringLiteral("姓名不能超过20个汉字！"));
}

SaleBooking::Deal PrepaidSaleWindow::dealAtPress() const {
    return {.number = sle_1->text(),
            .customer = sle_2->text(),
            .telephone = sle_3->text(),
            .address = sle_4->text(),
            .salesman = sle_5->text(),
            .dealAmount = em_1->text(),
            .taxIncluded = cbx_1->isChecked(),
            .prepaidOnly = cbx_2->isChecked(),
            .prepayment = em_2->text(),
            .cost = d_cb,
            .taxRate = globals().r_slv,
            .today = platform::host().today()};
}
