#pragma once

#include <optional>
#include <utility>

#include "platform/display/EditMaskFormat.h"
#include "platform/ui/SingleLineEdit.h"

namespace platform {

// An edit mask: a single-line edit that accepts what its mask allows. Numeric masks
// ("######.00") take up to as many integer digits as the mask has '#' before the point and as
// many decimals as it has after it, and show the decimals when the field is left; date masks
// ("yyyy/mm/dd") take digits in the date's places. With spin buttons, the buttons, the up and
// down keys and the wheel step a number by one and a date by a day. A date field that holds no
// real day when Enter is pressed or the focus moves on in its window says so and keeps the focus;
// it raises modified only once the date is mended.
class EditMask : public SingleLineEdit {
    Q_OBJECT
  public:
    EditMask(const QString& name, const QString& mask, QWidget* parent = nullptr);

    QString mask() const;
    bool isDate() const;

    void setSpin(bool on);
    bool hasSpin() const;
    // Numbers step within [minimum, maximum].
    void setSpinRange(int minimum, int maximum);
    // A step counts as the operator's change: it raises textEdited and, once the field is left,
    // modified. An empty or invalid date steps to today.
    void stepBy(int steps);

  protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void padDecimals();
    // Shows the date message and keeps the focus when the text is no real day; false then.
    bool acceptDate();
    void placeSpinButtons();

    EditMaskFormat format_;
    QWidget* spinButtons_ = nullptr;
    std::optional<std::pair<int, int>> spinRange_;
    bool warning_ = false;
};

}  // namespace platform
