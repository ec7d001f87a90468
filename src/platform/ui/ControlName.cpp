#include "platform/ui/ControlName.h"

#include <QWidget>

namespace platform {

void nameField(QWidget* control, const QString& name) {
    control->setObjectName(name);
    control->setAccessibleName(name);
}

void nameLabelled(QWidget* control, const QString& name) {
    control->setObjectName(name);
    control->setAccessibleDescription(name);
}

}  // namespace platform
