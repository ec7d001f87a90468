#pragma once

#include <QString>

#include "platform/text/Decimal.h"
#include "platform/ui/Window.h"

namespace platform {
class CommandButton;
class DataWindowControl;
class DropDownListBox;
class GroupBox;
class RadioButton;
class SingleLineEdit;
class StaticText;
}  // namespace platform

// The top row that the customer configuration windows share: the search by customer name or
// telephone, which lists the assembly numbers found in ddlb_1, and the retrieval of one
// assembly's sales lines into dw_1 with the texts of its sheet.
class CustomerLookupWindow : public platform::Window {
    Q_OBJECT

  public:
    // `dataObject` is the sheet that dw_1 shows; `width` the window's width in pixels.
    CustomerLookupWindow(const QString& dataObject, int width);

    // Binds dw_1 and heads the sheet with the company name.
    void open() override;
    void sle_1_modified();

    platform::GroupBox* gb_1;
    platform::RadioButton* rb_1;
    platform::RadioButton* rb_2;
    platform::SingleLineEdit* sle_1;
    platform::StaticText* st_1;
    platform::DropDownListBox* ddlb_1;
    platform::CommandButton* cb_1;
    platform::DataWindowControl* dw_1;

  protected:
    struct Retrieval {
        // False when the number was empty: the warning was shown and nothing retrieved.
        bool retrieved = false;
        int rows = 0;
        platform::Decimal cjj;
    };
    // The retrieval of "检索" for the number `s_zjh`, its sheet texts set from the deal's first
    // line (empty captions and 0.00 when it has none); the caller reports the rows.
    Retrieval retrieveDeal(const QString& s_zjh);
    // The font every control of the window's own has.
    void useWindowFont();
};
