#pragma once

#include "platform/ui/SingleLineEdit.h"

namespace platform {

// An edit mask: a single-line edit that accepts what its mask allows. Numeric masks
// ("######.00") take up to as many integer digits as the mask has '#' before the point and as
// many decimals as it has after it, and show the decimals when the field is left; date masks
// ("yyyy/mm/dd") take digits in the date's places.
class EditMask : public SingleLineEdit {
    Q_OBJECT
  public:
    EditMask(const QString& name, const QString& mask, QWidget* parent = nullptr);

    QString mask() const;

  protected:
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void padDecimals();

    QString mask_;
    int decimals_ = -1;
};

}  // namespace platform
