#include "platform/ui/StaticText.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>

#include "platform/ui/ControlName.h"

namespace platform {

StaticText::StaticText(const QString& name, const QString& text, QWidget* parent)
    : QLabel(text, parent) {
    nameControl(this, name);
}

void StaticText::setTextColor(const QColor& color) {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, color);
    setPalette(colours);
}

void StaticText::setLineHeight(int pixels) {
    lineHeight_ = pixels;
    update();
}

void StaticText::paintEvent(QPaintEvent* event) {
    if (lineHeight_ <= 0) {
        QLabel::paintEvent(event);
        return;
    }
    const QRect area = contentsRect();
    QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    QTextLayout layout(text(), font());
    layout.setTextOption(option);
    const QFontMetricsF metrics(font());
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(area.width());
        const QRectF ink =
            metrics.tightBoundingRect(text().mid(line.textStart(), line.textLength()));
        const qreal baseline = lines * lineHeight_ + (lineHeight_ - ink.height()) / 2 - ink.top();
        line.setPosition(QPointF(0, baseline - line.ascent()));
        ++lines;
    }
    layout.endLayout();
    QPointF origin = area.topLeft();
    if (alignment() & Qt::AlignVCenter)
        origin.ry() += (area.height() - lines * lineHeight_) / 2;
    else if (alignment() & Qt::AlignBottom)
        origin.ry() += area.height() - lines * lineHeight_;
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    layout.draw(&painter, origin);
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
