#include "platform/ui/GroupBox.h"

#include "platform/ui/ControlName.h"

namespace platform {

GroupBox::GroupBox(const QString& name, const QString& text, QWidget* parent)
    : QGroupBox(text, parent) {
    nameControl(this, name);
}

}  // namespace platform
