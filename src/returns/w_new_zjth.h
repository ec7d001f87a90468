#pragma once

#include "platform/dw/DataStore.h"
#include "platform/text/Decimal.h"
#include "quotation/AmountSpeaker.h"
#include "quotation/DocumentWindow.h"
#include "quotation/QuotationRecalculation.h"
#include "returns/ReturnBooking.h"

namespace platform {
class CheckBox;
class EditMask;
class GroupBox;
class SingleLineEdit;
}  // namespace platform

class SplitterDrag;

// The assembly return "配件退库": parts taken back into stock, either a whole earlier sale
// loaded by its assembly number or parts picked from the catalogue, priced, printed and spoken
// as a quotation and booked as a negative sale. Opened by the frame's "配件退库".
class w_new_zjth : public DocumentWindow {
    Q_OBJECT

  public:
    w_new_zjth();
    ~w_new_zjth() override;

    void open() override;
    // A part added from the catalogue ends the whole-order lookup for this return.
    void dw_1_doubleclicked(int row);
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
    int dw_2_itemchanged(int row, int column, const QString& data) override;
    void sle_2_losefocus();
    void sle_3_losefocus();
    void sle_4_modified();

    platform::StaticText* st_11;
    platform::SingleLineEdit* sle_6;
    platform::CommandButton* pb_1;
    platform::StaticText* st_9;
    platform::CheckBox* cbx_2;
    platform::EditMask* em_2;
    platform::CheckBox* cbx_1;
    platform::StaticText* st_8;
    platform::EditMask* em_1;
    platform::CommandButton* cb_8;
    platform::StaticText* st_7;
    platform::CommandButton* cb_7;
    platform::SingleLineEdit* sle_5;
    platform::CommandButton* cb_6;
    platform::StaticText* st_5;
    platform::StaticText* st_4;
    platform::SingleLineEdit* sle_4;
    platform::CommandButton* cb_5;
    platform::CommandButton* cb_4;
    platform::CommandButton* cb_3;
    platform::StaticText* st_3;
    platform::StaticText* st_2;
    platform::StaticText* st_1;
    platform::CommandButton* cb_1;
    platform::SingleLineEdit* sle_3;
    platform::SingleLineEdit* sle_2;
    platform::SingleLineEdit* sle_1;
    platform::GroupBox* gb_1;
    platform::StaticText* st_10;

    // The hidden lists: the booking's sales lines, the earlier sale's lines, the booking's
    // movements and its payment row.
    platform::DataStore dw_3{QStringLiteral("dw_new_khsj")};
    platform::DataStore dw_4{QStringLiteral("dw_new_khsj_th")};
    platform::DataStore dw_6{QStringLiteral("dw_spllb")};
    platform::DataStore dw_8{QStringLiteral("dw_xsfyzb")};

    // The cost total: of the sale a lookup loaded, or of the last recalculation; booked negated.
    platform::Decimal d_cb;

    // The drag of the bar st_6 between the parts list and the line list.
    SplitterDrag* splitter = nullptr;

    // Speaks the amount of pb_1 while the window goes on.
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
    QuotationRecalculation::Fields sheetFields() const;
    void appendSaleLine(int row);
    void takeOverSale(int row);
    // The length rule of a customer field; true when the text was too long.
    bool tooLong(platform::SingleLineEdit* field, const QString& rule);

    ReturnBooking booking;
    // True while a field takes the focus back: the field it leaves is not checked then, so two
    // fields that are both too long cannot hand the focus to each other without end.
    bool returningFocus_ = false;
};
