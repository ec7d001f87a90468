#pragma once

#include <QAbstractSpinBox>
#include <QString>

#include "platform/display/EditMaskFormat.h"

namespace platform {

// The in-place editor of an edit mask column: a number mask ("######.00", "###,###.00") takes
// digits in the mask's places, a date mask ("yyyy/mm/dd") digits in the date's places. With
// spin buttons, the buttons (and the up and down keys) step a number by one and a date by a day.
class MaskEditor : public QAbstractSpinBox {
    Q_OBJECT

  public:
    MaskEditor(const QString& mask, bool spin, QWidget* parent = nullptr);

    // The typed text without the mask's grouping; empty for an empty date.
    QString text() const;
    // Shows `text` without raising edited.
    void setText(const QString& text);

    void stepBy(int steps) override;

  signals:
    // The operator typed or stepped.
    void edited(const QString& text);

  protected:
    StepEnabled stepEnabled() const override;

  private:
    EditMaskFormat format_;
    bool spin_;
};

}  // namespace platform
