#pragma once

#include "documents/PrepaidSaleWindow.h"
#include "documents/SaleBooking.h"
#include "platform/dw/DataStore.h"

// The assembly quotation: an assembly composed from the catalogue, priced with tax and
// prepayment, printed as the configuration sheet with the amount in capitals, spoken, and
// booked as a sale. Opened by the frame's "电脑配件报价".
class w_new_zjbj : public PrepaidSaleWindow {
    Q_OBJECT

  public:
    w_new_zjbj();
    ~w_new_zjbj() override;

    void open() override;
    void cb_1_clicked();
    void cb_4_clicked();
    void cb_7_clicked();
    void ddlb_1_selectionchanged();

    platform::DropDownListBox* ddlb_1;
    platform::CommandButton* cb_7;

    // One recommended configuration's lines.
    platform::DataStore dw_4{QStringLiteral("dw_new_tjpz_zj")};

  private:
    void createControls();
    void placeControls();
    void connectEvents();

    SaleBooking booking;
};
