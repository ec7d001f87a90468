#pragma once

#include "platform/dw/DataStore.h"
#include "stockdocs/StockDocumentWindow.h"

// The supplier return: parts sent back to a supplier, either picked from the catalogue as for
// a delivery or copied whole from an earlier delivery document, and booked out of stock with
// negated quantities ("退货"). Opened by the frame's "商品退货".
class w_new_spth : public StockDocumentWindow {
    Q_OBJECT

  public:
    w_new_spth();

    void cb_4_clicked() override;
    void cb_7_clicked();
    void dw_1_doubleclicked(int row);

    platform::StaticText* st_8;
    platform::CommandButton* cb_7;
    platform::SingleLineEdit* sle_2;
    // The lines of the delivery document looked up last.
    platform::DataStore dw_6{QStringLiteral("dw_jkb_th")};

  protected:
    void bindOwnLists() override;

  private:
    void appendDeliveryLine(int row);
};
