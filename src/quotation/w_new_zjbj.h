#pragma once

#include "platform/dw/DataStore.h"
#include "platform/text/Decimal.h"
#include "quotation/AmountSpeaker.h"
#include "quotation/DocumentWindow.h"
#include "quotation/QuotationRecalculation.h"
#include "quotation/SaleBooking.h"

namespace platform {
class CheckBox;
class EditMask;
class GroupBox;
class SingleLineEdit;
}  // namespace platform

// The assembly quotation: an assembly composed from the catalogue, priced with tax and
// prepayment, printed as the configuration sheet with the amount in capitals, spoken, and
// booked as a sale. Opened by the frame's "电脑配件报价".
class w_new_zjbj : public DocumentWindow {
    Q_OBJECT

  public:
    w_new_zjbj();
    ~w_new_zjbj() override;

    void open() override;
    void cb_1_clicked();
    void cb_2_clicked();
    void cb_3_clicked();
    void cb_4_clicked();
    void cb_5_clicked();
    void cb_6_clicked();
    void cb_7_clicked();
    void cb_8_clicked();
    void cbx_1_clicked();
    void cbx_2_clicked();
    void pb_1_clicked();
    void ddlb_1_selectionchanged();
    int dw_2_itemchanged(int row, int column, const QString& data) override;
    void sle_2_losefocus();
    void sle_3_losefocus();
    void sle_4_modified();

    platform::GroupBox* gb_1;
    platform::StaticText* st_1;
    platform::StaticText* st_2;
    platform::StaticText* st_3;
    platform::StaticText* st_4;
    platform::StaticText* st_5;
    platform::SingleLineEdit* sle_1;
    platform::SingleLineEdit* sle_2;
    platform::SingleLineEdit* sle_3;
    platform::SingleLineEdit* sle_4;
    platform::SingleLineEdit* sle_5;
    platform::CommandButton* cb_8;
    platform::EditMask* em_1;
    platform::CommandButton* pb_1;
    platform::CheckBox* cbx_1;
    platform::CheckBox* cbx_2;
    platform::EditMask* em_2;
    platform::CommandButton* cb_1;
    platform::CommandButton* cb_6;
    platform::CommandButton* cb_4;
    platform::CommandButton* cb_3;
    platform::CommandButton* cb_5;
    platform::StaticText* st_7;
    platform::DropDownListBox* ddlb_1;
    platform::CommandButton* cb_7;
    platform::StaticText* st_8;
    platform::StaticText* st_10;
    platform::StaticText* st_9;

    // The hidden lists: sales lines, one configuration's lines, movements, the payment row.
    platform::DataStore dw_3{QStringLiteral("dw_new_khsj")};
    platform::DataStore dw_4{QStringLiteral("dw_new_tjpz_zj")};
    platform::DataStore dw_6{QStringLiteral("dw_spllb")};
    platform::DataStore dw_8{QStringLiteral("dw_xsfyzb")};

    // The cost total of the last recalculation, booked as the deal's cost.
    platform::Decimal d_cb;

    // Speaks the amount of pb_1 while the window goes on.
    AmountSpeaker speaker;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void createControls();
    void placeControls();
    void connectEvents();
    QString pbIni() const;
    QuotationRecalculation::Fields sheetFields() const;
    // The length rule of a customer field; true when the text was too long.
    bool tooLong(platform::SingleLineEdit* field, const QString& rule);

    SaleBooking booking;
    // True while a field takes the focus back: the field it leaves is not checked then, so two
    // fields that are both too long cannot hand the focus to each other without end.
    bool returningFocus_ = false;
};
