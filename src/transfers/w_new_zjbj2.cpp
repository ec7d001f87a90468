#include "transfers/w_new_zjbj2.h"

#include "catalogue/uf_get.h"
#include "documents/ConfigurationLines.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Host.h"
#include "platform/text/Strings.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DropDownListBox.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/SingleLineEdit.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/TreeView.h"
#include "signon/globals.h"
#include "transfers/TransferAmounts.h"
#include "windowparts/PlacedControls.h"
#include "windowparts/SplitterDrag.h"

namespace {

// A line is priced at the part's transfer price; its first amount, at once replaced by the
// recalculation, is reckoned from the sale price.
DocumentWindow::Mechanics transferMechanics() {
    DocumentWindow::Mechanics mechanics;
    mechanics.linePrice = QStringLiteral("dhj");
    mechanics.amountPrice = QStringLiteral("dj");
    return mechanics;
}

// Sorts the list's items, keeping the text it shows.
void sortItems(platform::DropDownListBox& list) {
    const QString shown = list.text();
    list.model()->sort(0);
    list.setText(shown);
}

}  // namespace

w_new_zjbj2::w_new_zjbj2()
    : SaleDocumentWindow(platform::WindowType::MdiSheet, transferMechanics()),
      booking(globals().sqlca, dw_2->dataWindow(), dw_3, dw_6, dw_8) {
    setWindowTitle(QStringLiteral("同行配件调拨"));
    setIconFile(QStringLiteral(".\\dn1.ico"));
    setMinBox(false);
    setMaxBox(false);
    setResizable(false);
    resizeUnits(4567, 2700);
    createControls();
    placeControls();
    connectEvents();
}

w_new_zjbj2::~w_new_zjbj2() = default;

void w_new_zjbj2::createControls() {
    createCustomerFields(290);
    sle_2->hide();
    ddlb_3 = controls::at(new platform::DropDownListBox(QStringLiteral("ddlb_3"), this),
                          {86, 372, 119, 23});
    ddlb_3->setEditable(true);
    ddlb_3->setInsertPolicy(QComboBox::NoInsert);
    createDealAmount(511);
    createSheetButtons(548, QStringLiteral("成交存盘"), QStringLiteral("新客户"));
    cb_4->setEnabled(false);
    createStripHints();
    ddlb_1 = new platform::DropDownListBox(QStringLiteral("ddlb_1"), this);
    cb_7 =
        new platform::CommandButton(QStringLiteral("cb_7"), QStringLiteral("载入推荐配置"), this);
    dw_4.setObjectName(QStringLiteral("dw_4"));
    useRuntimeFont();
    for (platform::StaticText* blue : {st_6, st_7, st_8})
        blue->setTextColor(Qt::blue);
}

// The recommended configurations' list and button ride the strip, the strip a little higher
// than the quotation's; the drop-down list keeps one line's height. The picture hint st_8
// stays where it is painted when the bar moves.
void w_new_zjbj2::placeControls() {
    placeTree(301);
    SplitterDrag& splitter = placeLists({ddlb_1, cb_7, ddlb_2, st_7}, 1672);
    // Wider than designed, into the gap before the hint, so a configuration's name such as
    // 游戏发烧型 shows whole.
    splitter.place(ddlb_1, {3200, 712, 450, 92});
    splitter.place(cb_7, {3666, 708, 434, 92});
    splitter.setStripOffset(ddlb_1, -12);
    splitter.setStripOffset(cb_7, -8);
    splitter.setStripOffset(ddlb_2, -12);
    splitter.setStripOffset(st_7, -10);
    // The tree first, then the fields and buttons under it, then the lists and the strip.
    orderTabs({tv_1, sle_1, ddlb_3, sle_4, sle_3, sle_5, pb_1,   cb_8,   em_1, cb_1,
               cb_6, cb_2,  cb_4,   cb_3,  cb_5,  dw_1,  ddlb_2, ddlb_1, cb_7, dw_2});
}

void w_new_zjbj2::connectEvents() {
    connectSheetEvents();
    connect(cb_1, &platform::CommandButton::clicked, this, &w_new_zjbj2::cb_1_clicked);
    connect(cb_2, &platform::CommandButton::clicked, this, &w_new_zjbj2::cb_2_clicked);
    connect(cb_4, &platform::CommandButton::clicked, this, &w_new_zjbj2::cb_4_clicked);
    connect(cb_7, &platform::CommandButton::clicked, this, &w_new_zjbj2::cb_7_clicked);
    connect(cb_8, &platform::CommandButton::clicked, this, &w_new_zjbj2::cb_8_clicked);
    connect(ddlb_1, &platform::DropDownListBox::selectionchanged, this,
            &w_new_zjbj2::ddlb_1_selectionchanged);
    connect(ddlb_3, &platform::DropDownListBox::selectionchanged, this,
            &w_new_zjbj2::ddlb_3_selectionchanged);
}

void w_new_zjbj2::open() {
    uf_get_dw(*ddlb_3);
    sortItems(*ddlb_3);
    openSheet(QStringLiteral("同行配件调拨"), QStringLiteral("配件调拨清单"));
    dw_4.setTransObject(globals().sqlca);
    uf_get_tjpz(*ddlb_1);
    sortItems(*ddlb_1);
}

void w_new_zjbj2::ddlb_3_selectionchanged() {
    const QString name = ddlb_3->text();
    dw_2->dataWindow().setProperty(QStringLiteral("t_7.Text"), QStringLiteral("姓名：") + name);
    sle_2->setText(name);
    tooLong(ddlb_3, name, QStringLiteral("姓名不能超过20个汉字！"));
}

void w_new_zjbj2::cb_2_clicked() {
    sle_2->setText(ddlb_3->text());
    const std::optional<QuotationRecalculation::Result> result = TransferAmounts::recalculate(
        dw_2->dataWindow(), {sle_1->text(), sle_2->text(), sle_3->text(), globals().g_operater},
        pbIni());
    if (!result)
        return;
    d_cb = result->d_cb;
    em_1->setText(result->em_1);
}

int w_new_zjbj2::dw_2_itemchanged(int, int, const QString&) {
    QuotationRecalculation::recomputeEdit(
        dw_2->dataWindow(), {sle_1->text(), sle_2->text(), sle_3->text(), globals().g_operater});
    return 0;
}

void w_new_zjbj2::cb_8_clicked() {
    TransferAmounts::typed(dw_2->dataWindow(), em_1->text());
}

// A transfer is a sale on account: no tax, nothing paid now, the total row left outstanding.
void w_new_zjbj2::cb_1_clicked() {
    SaleBooking::Deal deal;
    deal.number = sle_1->text();
    deal.customer = ddlb_3->text();
    deal.telephone = sle_3->text();
    deal.address = sle_4->text();
    deal.salesman = sle_5->text();
    deal.dealAmount = em_1->text();
    deal.prepaidOnly = true;
    deal.prepayment = QStringLiteral("0");
    deal.linesCarryTax = false;
    deal.cost = d_cb;
    deal.today = platform::host().today();
    const SaleBooking::Outcome outcome = booking.book(deal);
    SaleBooking::report(outcome);
    if (outcome.status != SaleBooking::Status::Booked)
        return;
    cb_1->setEnabled(false);
    cb_4->setEnabled(true);
}

void w_new_zjbj2::cb_4_clicked() {
    clearSheet();
    dw_2->reset();
}

void w_new_zjbj2::cb_7_clicked() {
    dw_2->reset();
    ddlb_1_selectionchanged();
    appendConfigurationLines(*dw_2, dw_4);
    cb_2->triggerClicked();
}

void w_new_zjbj2::ddlb_1_selectionchanged() {
    dw_4.retrieve({platform::trim(ddlb_1->text())});
}
