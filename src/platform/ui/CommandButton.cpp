#include "platform/ui/CommandButton.h"

#include <QKeyEvent>

#include "platform/ui/ControlName.h"
#include "platform/ui/Window.h"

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

// The window keeps the focus itself, where Enter presses nothing and Tab starts from its first
// control; also while a message box has the focus and the window gets it back later.
bool CommandButton::letFocusGo() {
    if (window()->focusWidget() != this)
        return false;
    QWidget* holder = parentWidget();
    while (holder && !qobject_cast<Window*>(holder))
        holder = holder->parentWidget();
    (holder ? holder : window())->setFocus(Qt::OtherFocusReason);
    return true;
}

// Qt asks for the next control when the focused button is disabled.
bool CommandButton::focusNextPrevChild(bool next) {
    if (!isEnabled() && letFocusGo())
        return true;
    return QPushButton::focusNextPrevChild(next);
}

// Hidden itself (not with its window or page), before Qt looks for the next control.
void CommandButton::hideEvent(QHideEvent* event) {
    if (isHidden())
        letFocusGo();
    QPushButton::hideEvent(event);
}

void CommandButton::triggerClicked() {
    emit clicked(false);
}

}  // namespace platform
