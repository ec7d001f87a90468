#include "platform/ui/CheckBox.h"

#include "platform/ui/ControlName.h"

namespace platform {

CheckBox::CheckBox(const QString& name, const QString& text, QWidget* parent)
    : QCheckBox(text, parent) {
    nameControl(this, name);
}

}  // namespace platform
