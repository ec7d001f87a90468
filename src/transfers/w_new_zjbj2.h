#pragma once

#include "platform/dw/DataStore.h"
#include "platform/text/Decimal.h"
#include "quotation/AmountSpeaker.h"
#include "quotation/DocumentWindow.h"
#include "quotation/SaleBooking.h"

namespace platform {
class EditMask;
class GroupBox;
class SingleLineEdit;
}  // namespace platform

// The peer transfer: parts handed out of stock to another shop of the trade at their transfer
// prices, printed under the company name + "配件调拨清单" and booked as a sale on account
// (untaxed, nothing paid). The counterparty is chosen from the suppliers or typed. Opened by the
// frame's "同行配件调拨".
class w_new_zjbj2 : public DocumentWindow {
    Q_OBJECT

  public:
    w_new_zjbj2();
    ~w_new_zjbj2() override;

    void open() override;
    void ddlb_3_selectionchanged();
    void cb_1_clicked();
    void cb_2_clicked();
    void cb_3_clicked();
    void cb_4_clicked();
    void cb_5_clicked();
    void cb_6_clicked();
    void cb_7_clicked();
    void cb_8_clicked();
    void pb_1_clicked();
    void ddlb_1_selectionchanged();
    int dw_2_itemchanged(int row, int column, const QString& data) override;
    void sle_3_losefocus();
    void sle_4_modified();

    platform::GroupBox* gb_1;
    platform::StaticText* st_1;
    platform::StaticText* st_2;
    platform::StaticText* st_3;
    platform::StaticText* st_4;
    platform::StaticText* st_5;
    platform::SingleLineEdit* sle_1;
    platform::DropDownListBox* ddlb_3;
    // The counterparty's name for the sheet, copied from ddlb_3; never shown.
    platform::SingleLineEdit* sle_2;
    platform::SingleLineEdit* sle_3;
    platform::SingleLineEdit* sle_4;
    platform::SingleLineEdit* sle_5;
    platform::CommandButton* pb_1;
    platform::CommandButton* cb_8;
    platform::EditMask* em_1;
    platform::CommandButton* cb_1;
    platform::CommandButton* cb_6;
    platform::CommandButton* cb_4;
    platform::CommandButton* cb_3;
    platform::CommandButton* cb_5;
    platform::StaticText* st_7;
    platform::DropDownListBox* ddlb_1;
    platform::CommandButton* cb_7;
    platform::StaticText* st_8;

    // The hidden lists: sales lines, one configuration's lines, movements, the total row.
    platform::DataStore dw_3{QStringLiteral("dw_new_khsj")};
    platform::DataStore dw_4{QStringLiteral("dw_new_tjpz_zj")};
    platform::DataStore dw_6{QStringLiteral("dw_spllb")};
    platform::DataStore dw_8{QStringLiteral("dw_xsfyzb")};

    // The cost total of the last recalculation, booked as the transfer's cost.
    platform::Decimal d_cb;

    AmountSpeaker speaker;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void createControls();
    void createFields();
    void createButtons();
    void placeControls();
    void connectEvents();
    QString pbIni() const;
    // Shows the rule with the length of `text` in bytes when it is longer than its column;
    // then the focus returns to `field`.
    bool tooLong(QWidget* field, const QString& text, const QString& rule);

    SaleBooking booking;
    // True while a field takes the focus back, so that leaving it then is not checked again.
    bool returningFocus_ = false;
};
