#include "platform/ui/MultiLineEdit.h"

#include <QFocusEvent>

#include "platform/ui/ControlName.h"

namespace platform {

MultiLineEdit::MultiLineEdit(const QString& name, QWidget* parent) : QPlainTextEdit(parent) {
    nameControl(this, name);
}

QString MultiLineEdit::text() const {
    return toPlainText();
}

void MultiLineEdit::setText(const QString& text) {
    setPlainText(text);
    document()->setModified(false);
}

void MultiLineEdit::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    if (event->reason() == Qt::PopupFocusReason || !document()->isModified())
        return;
    document()->setModified(false);
    emit modified();
}

}  // namespace platform
