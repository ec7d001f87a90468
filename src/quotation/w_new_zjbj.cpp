#include "quotation/w_new_zjbj.h"

#include "catalogue/uf_get.h"
#include "documents/ConfigurationLines.h"
#include "platform/display/Units.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Host.h"
#include "platform/text/Strings.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DropDownListBox.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/SingleLineEdit.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/TreeView.h"
#include "signon/globals.h"
#include "windowparts/SplitterDrag.h"

w_new_zjbj::w_new_zjbj()
    : PrepaidSaleWindow(platform::WindowType::MdiSheet, {}),
      booking(globals().sqlca, dw_2->dataWindow(), dw_3, dw_6, dw_8) {
    setIconFile(QStringLiteral(".\\dn1.ico"));
    resizeUnits(platform::pixelsToUnitsX(999), platform::pixelsToUnitsY(675));
    createControls();
    placeControls();
    connectEvents();
}

w_new_zjbj::~w_new_zjbj() = default;

void w_new_zjbj::createControls() {
    createCustomerFields(316);
    createDealAmount(507);
    createTaxBoxes();
    createSheetButtons(577, QStringLiteral("成交存盘"), QStringLiteral("新客户"));
    cb_4->setEnabled(false);
    createStripHints();
    ddlb_1 = new platform::DropDownListBox(QStringLiteral("ddlb_1"), this);
    cb_7 =
        new platform::CommandButton(QStringLiteral("cb_7"), QStringLiteral("载入推荐配置"), this);
    createMargins(QString());
    dw_4.setObjectName(QStringLiteral("dw_4"));
    useRuntimeFont();
    for (platform::StaticText* blue : {st_6, st_7, st_8})
        blue->setTextColor(Qt::blue);
}

// The recommended configurations' list and button ride the strip; the drop-down list keeps
// one line's height.
void w_new_zjbj::placeControls() {
    placeTree(301);
    SplitterDrag& splitter = placeLists({ddlb_1, cb_7, ddlb_2, st_7, st_8}, 1708);
    // Wider than designed, into the gap before the hint, so a configuration's name such as
    // 游戏发烧型 shows whole.
    splitter.place(ddlb_1, {3200, 712, 450, 92});
    splitter.place(cb_7, {3666, 708, 434, 92});
    // The tree first, then the fields and buttons under it, then the lists and the strip.
    orderTabs({tv_1, sle_1, sle_2, sle_4, sle_3, sle_5, cb_8, em_1,   pb_1,   cbx_1, cbx_2, em_2,
               cb_1, cb_6,  cb_2,  cb_4,  cb_3,  cb_5,  dw_1, ddlb_2, ddlb_1, cb_7,  dw_2});
}

void w_new_zjbj::connectEvents() {
    connectSheetEvents();
    connectPrepaidEvents();
    connect(cb_1, &platform::CommandButton::clicked, this, &w_new_zjbj::cb_1_clicked);
    connect(cb_4, &platform::CommandButton::clicked, this, &w_new_zjbj::cb_4_clicked);
    connect(cb_7, &platform::CommandButton::clicked, this, &w_new_zjbj::cb_7_clicked);
    connect(ddlb_1, &platform::DropDownListBox::selectionchanged, this,
            &w_new_zjbj::ddlb_1_selectionchanged);
}

void w_new_zjbj::open() {
    openSheet(QStringLiteral("电脑配件报价"), QStringLiteral("配件清单"));
    openPrepaid();
    dw_4.setTransObject(globals().sqlca);
    uf_get_tjpz(*ddlb_1);
}

void w_new_zjbj::cb_7_clicked() {
    dw_2->reset();
    ddlb_1_selectionchanged();
    appendConfigurationLines(*dw_2, dw_4);
    cb_2->triggerClicked();
}

void w_new_zjbj::ddlb_1_selectionchanged() {
    dw_4.retrieve({platform::trim(ddlb_1->text())});
}

void w_new_zjbj::cb_4_clicked() {
    clearSheet();
    clearTaxBoxes();
    dw_2->reset();
}

void w_new_zjbj::cb_1_clicked() {
    const SaleBooking::Outcome outcome = booking.book(dealAtPress());
    SaleBooking::report(outcome);
    if (outcome.status != SaleBooking::Status::Booked)
        return;
    cb_1->setEnabled(false);
    cb_4->setEnabled(true);
}
