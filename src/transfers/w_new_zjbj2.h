#pragma once

#include "documents/SaleBooking.h"
#include "documents/SaleDocumentWindow.h"
#include "platform/dw/DataStore.h"

// The peer transfer: parts handed out of stock to another shop of the trade at their transfer
// prices, printed under the company name + "配件调拨清单" and booked as a sale on account
// (untaxed, nothing paid). The counterparty is chosen from the suppliers or typed. Opened by the
// frame's "同行配件调拨".
class w_new_zjbj2 : public SaleDocumentWindow {
    Q_OBJECT

  public:
    w_new_zjbj2();
    ~w_new_zjbj2() override;

    void open() override;
    void ddlb_3_selectionchanged();
    void cb_1_clicked();
    void cb_2_clicked();
    void cb_4_clicked();
    void cb_7_clicked();
    void cb_8_clicked();
    void ddlb_1_selectionchanged();
    int dw_2_itemchanged(int row, int column, const QString& data) override;

    // The counterparty, chosen or typed; sle_2 holds its name for the sheet and is never shown.
    platform::DropDownListBox* ddlb_3;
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
