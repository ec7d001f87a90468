#include "platform/dw/view/ScreenPainter.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "platform/dw/DataWindow.h"
#include "platform/dw/print/ObjectPainter.h"
#include "platform/dw/view/ScreenLayout.h"

namespace platform {

namespace {

using Target = ObjectPainter::Target;

// A hand pointing right at the row, drawn at the left edge as the run-time's Hand! indicator.
void drawHand(QPainter& painter, int top, int height) {
    const qreal cy = top + height / 2.0;
    QPainterPath hand;
    hand.addRoundedRect(QRectF(1, cy - 4, 7, 8), 2, 2);
    hand.addRoundedRect(QRectF(6, cy - 4, 8, 3), 1.5, 1.5);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(255, 255, 255));
    painter.drawPath(hand.simplified());
    painter.restore();
}

}  // namespace

ScreenPainter::ScreenPainter(const DataWindow& dataWindow, const ObjectPainter& painter,
                             const ScreenLayout& layout)
    : dataWindow_(dataWindow), painter_(painter), layout_(layout) {}

int ScreenPainter::firstVisibleRow(int scrollY) const {
    if (dataWindow_.rowCount() == 0)
        return 0;
    const ScreenLayout::Band band = layout_.bandAt(scrollY);
    return band.band.isEmpty() ? dataWindow_.rowCount() : std::max(band.row, 1);
}

void ScreenPainter::paint(QPainter& painter, const View& view) const {
    const QColor background =
        ObjectPainter::runtimeColor(dataWindow_.getProperty(QStringLiteral("DataWindow.Color")));
    painter.fillRect(QRect(QPoint(0, 0), view.size),
                     background.isValid() ? background : QColor(Qt::white));
    const qreal width = std::max(view.size.width() + view.scroll.x(), layout_.width());
    paintBody(painter, view, width);
    const int header = layout_.headerHeight();
    if (header > 0) {
        painter.setClipRect(QRect(0, 0, view.size.width(), header));
        painter_.paintBand(painter, QStringLiteral("header"), firstVisibleRow(view.scroll.y()),
                           QPointF(-view.scroll.x(), 0), width, Target::Screen);
    }
    const int footer = layout_.footerHeight();
    if (footer > 0) {
        const int top = view.size.height() - footer;
        painter.setClipRect(QRect(0, top, view.size.width(), footer));
        painter.fillRect(QRect(0, top, view.size.width(), footer), Qt::white);
        painter_.paintBand(painter, QStringLiteral("footer"), firstVisibleRow(view.scroll.y()),
                           QPointF(-view.scroll.x(), top), width, Target::Screen);
    }
    painter.setClipping(false);
}

void ScreenPainter::paintBody(QPainter& painter, const View& view, qreal width) const {
    const int top = layout_.headerHeight();
    const int height = view.size.height() - top - layout_.footerHeight();
    if (height <= 0)
        return;
    painter.setClipRect(QRect(0, top, view.size.width(), height));
    const int current = dataWindow_.getRow();
    const QList<ScreenLayout::Band> bands =
        layout_.bandsBetween(view.scroll.y(), view.scroll.y() + height);
    for (const ScreenLayout::Band& band : bands) {
        const int y = top + band.y - view.scroll.y();
        painter_.paintBand(painter, band.band, band.row, QPointF(-view.scroll.x(), y), width,
                           Target::Screen);
        if (band.band != u"detail")
            continue;
        if (dataWindow_.isSelected(band.row)) {
            painter.save();
            painter.setCompositionMode(QPainter::CompositionMode_Difference);
            painter.fillRect(QRect(0, y, view.size.width(), band.height), Qt::white);
            painter.restore();
        }
        if (band.row == current)
            paintIndicator(painter, view, y, band.height);
    }
}

void ScreenPainter::paintIndicator(QPainter& painter, const View& view, int top, int height) const {
    switch (view.indicator) {
        case RowFocusIndicator::Off:
            break;
        case RowFocusIndicator::Hand:
            drawHand(painter, top, height);
            break;
        case RowFocusIndicator::FocusRect: {
            painter.save();
            painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
            painter.drawRect(QRect(0, top, view.size.width() - 1, height - 1));
            painter.restore();
            break;
        }
    }
}

}  // namespace platform
