#pragma once

#include "documents/QuotationRecalculation.h"
#include "documents/SaleBooking.h"
#include "documents/SaleDocumentWindow.h"

namespace platform {
class CheckBox;
}  // namespace platform

// A sale window whose customer is typed and whose deal can be taxed and prepaid: the tax box
// cbx_1, the prepayment box cbx_2 with its amount em_2, the quotation's recalculation with its
// plain-text margins st_10 and st_9, and the typed deal amount.
class PrepaidSaleWindow : public SaleDocumentWindow {
    Q_OBJECT

  public:
    ~PrepaidSaleWindow() override;

    virtual void cb_2_clicked();
    void cb_8_clicked();
    void cbx_1_clicked();
    void cbx_2_clicked();
    int dw_2_itemchanged(int row, int column, const QString& data) override;
    void sle_2_losefocus();

    platform::CheckBox* cbx_1;
    platform::CheckBox* cbx_2;
    platform::EditMask* em_2;
    platform::StaticText* st_10;
    platform::StaticText* st_9;

  protected:
    using SaleDocumentWindow::SaleDocumentWindow;

    // The deal as the window's fields hold it at the booking press.
    SaleBooking::Deal dealAtPress() const;

    void createTaxBoxes();
    // The margins, st_10 showing `marginText` until the first recalculation.
    void createMargins(const QString& marginText);
    // Wires the recalculation, the deal amount, the two boxes and the name's length check.
    void connectPrepaidEvents();
    // The tax rate from pb.ini and the prepayment amount hidden; after openSheet.
    void openPrepaid();
    // Both boxes cleared and the sheet back to untaxed.
    void clearTaxBoxes();

    void focusLeft(QObject* watched) override;
    QuotationRecalculation::Fields sheetFields() const;
};
