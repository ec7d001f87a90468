#pragma once

#include <QGroupBox>

namespace platform {

class GroupBox : public QGroupBox {
    Q_OBJECT
  public:
    GroupBox(const QString& name, const QString& text, QWidget* parent = nullptr);
};

}  // namespace platform
