#include "platform/ui/StaticText.h"

#include <QMouseEvent>

#include "platform/ui/ControlName.h"

namespace platform {

StaticText::StaticText(const QString& name, const QString& text, QWidget* parent)
    : QLabel(text, parent) {
    nameLabelled(this, name);
}

void StaticText::setTextColor(const QColor& color) {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, color);
    setPalette(colours);
}

void StaticText::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() != Qt::NoButton)
        emit mousemove(mapToParent(event->position().toPoint()));
    QLabel::mouseMoveEvent(event);
}

void StaticText::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

}  // namespace platform
