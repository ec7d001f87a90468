#pragma once

#include "documents/PrepaidSaleWindow.h"
#include "platform/dw/DataStore.h"
#include "returns/ReturnBooking.h"

class SplitterDrag;

// The assembly return "配件退库": parts taken back into stock, either a whole earlier sale
// loaded by its assembly number or parts picked from the catalogue, priced, printed and spoken
// as a quotation and booked as a negative sale. Opened by the frame's "配件退库".
class w_new_zjth : public PrepaidSaleWindow {
    Q_OBJECT

  public:
    w_new_zjth();
    ~w_new_zjth() override;

    void open() override;
    // A part added from the catalogue ends the whole-order lookup for this return.
    void dw_1_doubleclicked(int row);
    void cb_1_clicked();
    void cb_2_clicked() override;
    void cb_4_clicked();
    void cb_7_clicked();

    platform::StaticText* st_11;
    platform::SingleLineEdit* sle_6;
    platform::CommandButton* cb_7;

    // The earlier sale's lines.
    platform::DataStore dw_4{QStringLiteral("dw_new_khsj_th")};

    // The drag of the bar st_6 between the parts list and the line list.
    SplitterDrag* splitter = nullptr;

  private:
    void createControls();
    void placeControls();
    void connectEvents();
    void appendSaleLine(int row);
    void takeOverSale(int row);

    ReturnBooking booking;
};
