#include "platform/ui/SingleLineEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include "platform/ui/ControlName.h"

namespace platform {

SingleLineEdit::SingleLineEdit(const QString& name, QWidget* parent) : QLineEdit(parent) {
    nameControl(this, name);
    // Qt raises textEdited for the operator's changes alone, just before the textChanged that
    // every change raises; its own modified flag is no guide, as clear() sets it.
    connect(this, &QLineEdit::textEdited, this, [this] { editing_ = true; });
    connect(this, &QLineEdit::textChanged, this, [this] {
        changed_ = editing_;
        editing_ = false;
    });
}

bool SingleLineEdit::isChanged() const {
    return changed_;
}

void SingleLineEdit::setChanged(bool changed) {
    changed_ = changed;
    editing_ = false;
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
    if (!changed_)
        return;
    changed_ = false;
    emit modified();
}

}  // namespace platform
