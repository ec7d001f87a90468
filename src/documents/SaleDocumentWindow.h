#pragma once

#include "documents/AmountSpeaker.h"
#include "documents/DocumentWindow.h"
#include "platform/dw/DataStore.h"
#include "platform/text/Decimal.h"

namespace platform {
class EditMask;
class GroupBox;
class SingleLineEdit;
}  // namespace platform

// A document window booked as a sale: the customer box gb_1 with the sheet number sle_1, the
// customer's name, address and phone (sle_2, sle_4, sle_3) and the operator sle_5; the deal
// amount em_1 with its speak button pb_1 and its button cb_8; the booking button cb_1 and the
// new-sheet button cb_4; the hidden sales lines, movements and payment row the booking fills.
// The window makes these controls through this class in its own order and adds its own.
class SaleDocumentWindow : public DocumentWindow {
    Q_OBJECT

  public:
    ~SaleDocumentWindow() override;

    void pb_1_clicked();
    void sle_3_losefocus();
    void sle_4_modified();
    // The sheet's 系列号 (sle_1).
    QString printedNumber() const override;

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
    platform::CommandButton* pb_1;
    platform::CommandButton* cb_8;
    platform::EditMask* em_1;
    platform::CommandButton* cb_1;
    platform::CommandButton* cb_4;
    platform::StaticText* st_7;
    platform::StaticText* st_8;

    // The hidden lists: sales lines, movements, the payment row.
    platform::DataStore dw_3{QStringLiteral("dw_new_khsj")};
    platform::DataStore dw_6{QStringLiteral("dw_spllb")};
    platform::DataStore dw_8{QStringLiteral("dw_xsfyzb")};

    // The cost total booked with the sheet: of the last recalculation, or of the sale a return
    // loaded.
    platform::Decimal d_cb;

    // Speaks the amount of pb_1 while the window goes on.
    AmountSpeaker speaker;

  protected:
    using DocumentWindow::DocumentWindow;

    // The customer box `boxHeight` pixels high with its labelled fields.
    void createCustomerFields(int boxHeight);
    // pb_1, cb_8 and em_1 on the row at `top`.
    void createDealAmount(int top);
    // cb_1, cb_6 and cb_2 on the row at `top`, cb_4, cb_3 and cb_5 on the row below.
    void createSheetButtons(int top, const QString& bookText, const QString& newText);
    // The brand filter's label st_7 and the picture hint st_8, both placed by the splitter.
    void createStripHints();
    // Places the bar st_6, the lists, the brand filter and the two hints through the splitter
    // that moves `strip` with the bar; the line list is `linesHeight` units high.
    SplitterDrag& placeLists(QList<QWidget*> strip, int linesHeight);
    // The tab order from the customer's name field `nameField` to the address, the phone and
    // the deal amount.
    void orderFieldTabs(QWidget* nameField);
    // Wires pb_1, the sheet buttons and the length checks of the address and the phone.
    void connectSheetEvents();

    // The sheet's company, its print title `printTitle` after the company name, its number and
    // operator, its line layout from pb.ini, and the lists bound and the lines retrieved.
    void openSheet(const QString& title, const QString& printTitle);
    // The booking button back, a fresh number and empty customer fields on the sheet and the
    // window; the lines stay.
    void clearSheet();

    QString pbIni() const;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A watched field lost the focus while no field was taking it back.
    virtual void focusLeft(QObject* watched);
    // Shows the rule with the length of `text` in bytes when it is longer than its column,
    // then returns the focus to `field`.
    void tooLong(QWidget* field, const QString& text, const QString& rule);

  private:
    // True while a field takes the focus back: the field it leaves is not checked then, so two
    // fields that are both too long cannot hand the focus to each other without end.
    bool returningFocus_ = false;
};
