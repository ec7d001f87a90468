#include "platform/ui/RadioButton.h"

#include "platform/ui/ControlName.h"

namespace platform {

RadioButton::RadioButton(const QString& name, const QString& text, QWidget* parent)
    : QRadioButton(text, parent) {
    nameControl(this, name);
}

}  // namespace platform
