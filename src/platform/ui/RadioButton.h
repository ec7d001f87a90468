#pragma once

#include <QRadioButton>

namespace platform {

class RadioButton : public QRadioButton {
    Q_OBJECT
  public:
    RadioButton(const QString& name, const QString& text, QWidget* parent = nullptr);
};

}  // namespace platform
