#include "support/host/UserInput.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace testsupport {

void typeText(QWidget* field, const QString& text) {
    for (QChar c : text) {
        const int key = c.unicode() < 128 ? c.toUpper().unicode() : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(field, &release);
    }
}

}  // namespace testsupport
