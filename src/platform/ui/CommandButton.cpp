#include "platform/ui/CommandButton.h"

#include "platform/ui/ControlName.h"

namespace platform {

CommandButton::CommandButton(const QString& name, const QString& text, QWidget* parent)
    : QPushButton(text, parent) {
    nameLabelled(this, name);
    setAutoDefault(false);
    setDefault(false);
}

void CommandButton::triggerClicked() {
    emit clicked(false);
}

}  // namespace platform
