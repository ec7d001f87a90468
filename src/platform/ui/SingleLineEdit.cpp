#include "platform/ui/SingleLineEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include "platform/ui/ControlName.h"

namespace platform {

SingleLineEdit::SingleLineEdit(const QString& name, QWidget* parent) : QLineEdit(parent) {
    nameField(this, name);
}

void SingleLineEdit::setPassword(bool on) {
    setEchoMode(on ? Password : Normal);
}

void SingleLineEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        raiseModified();
    QLineEdit::keyPressEvent(event);
}

void SingleLineEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        raiseModified();
}

// The flag is cleared before the handlers run, so a message box they show (which takes the
// focus away) cannot raise the event a second time.
void SingleLineEdit::raiseModified() {
    if (!isModified())
        return;
    setModified(false);
    emit modified();
}

}  // namespace platform
