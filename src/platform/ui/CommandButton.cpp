#include "platform/ui/CommandButton.h"

#include <QKeyEvent>

#include "platform/ui/ControlName.h"

namespace platform {

CommandButton::CommandButton(const QString& name, const QString& text, QWidget* parent)
    : QPushButton(text, parent) {
    nameControl(this, name);
    setAutoDefault(false);
    setDefault(false);
}

void CommandButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !event->isAutoRepeat() && (event->modifiers() & ~Qt::KeypadModifier) == 0) {
        click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void CommandButton::triggerClicked() {
    emit clicked(false);
}

}  // namespace platform
