#pragma once

#include "documents/DocumentWindow.h"
#include "platform/dw/DataStore.h"
#include "stockdocs/StockBooking.h"

namespace platform {
class EditMask;
class GroupBox;
class SingleLineEdit;
}  // namespace platform

// The stock documents' window: a delivery or a supplier return composed from the catalogue,
// with its number, date, supplier and operator, recalculated at purchase prices, previewed,
// printed and booked into stock. The delivery window is this window as it stands; the return
// window adds its whole-document lookup.
class StockDocumentWindow : public DocumentWindow {
    Q_OBJECT

  public:
    // The texts by which the two documents differ.
    struct Texts {
        QString title;       // the window's title
        QString printTitle;  // t_4 after the company name
        QString hint;        // st_6
        QString note;        // st_3
        QString cb_1;        // the booking button
        QString cb_4;        // the new-document button
    };

    ~StockDocumentWindow() override;

    void open() override;
    void em_1_losefocus();
    void ddlb_1_selectionchanged();
    void sle_1_losefocus();
    void cb_1_clicked();
    void cb_2_clicked();
    virtual void cb_4_clicked();
    int dw_2_itemchanged(int row, int column, const QString& data) override;

    platform::StaticText* st_7;
    platform::StaticText* st_3;
    platform::EditMask* em_1;
    platform::DropDownListBox* ddlb_1;
    platform::SingleLineEdit* sle_5;
    platform::StaticText* st_5;
    platform::StaticText* st_4;
    platform::CommandButton* cb_4;
    platform::StaticText* st_2;
    platform::StaticText* st_1;
    platform::CommandButton* cb_1;
    platform::SingleLineEdit* sle_1;
    platform::GroupBox* gb_1;

    // The hidden lists of the purchase lines and movements a booking inserts. No stock list is
    // kept: the booking moves the stock in the database.
    platform::DataStore dw_3{QStringLiteral("dw_new_jkb")};
    platform::DataStore dw_4{QStringLiteral("dw_spllb")};

  protected:
    // `treeHeight` (pixels) leaves room under the tree for controls of the window's own.
    StockDocumentWindow(const Texts& texts, StockBooking::Kind kind, int treeHeight);

    bool eventFilter(QObject* watched, QEvent* event) override;
    // Binds the window's own lists; the open runs it after binding dw_3 and dw_4.
    virtual void bindOwnLists() {}
    // The recalculation, with the header fields as they stand.
    void recalculate();

  private:
    void createControls();
    void placeControls(int treeHeight);
    void connectEvents();
    void setSheetText(const char* object, const QString& text);

    Texts texts_;
    StockBooking booking;
};
