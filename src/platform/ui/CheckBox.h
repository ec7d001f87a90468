#pragma once

#include <QCheckBox>

namespace platform {

class CheckBox : public QCheckBox {
    Q_OBJECT
  public:
    CheckBox(const QString& name, const QString& text, QWidget* parent = nullptr);
};

}  // namespace platform
