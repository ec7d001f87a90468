#include "platform/dw/view/PreviewPane.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "platform/dw/DataWindow.h"
#include "platform/dw/print/PageRenderer.h"

namespace platform {

namespace {

const int gap = 16;

QSize scaled(QSizeF page, int zoom) {
    return QSize(static_cast<int>(std::lround(page.width() * zoom / 100.0)),
                 static_cast<int>(std::lround(page.height() * zoom / 100.0)));
}

}  // namespace

PreviewPane::PreviewPane(DataWindow& dataWindow) : dataWindow_(dataWindow) {}

int PreviewPane::zoom() const {
    bool ok = false;
    const int percent =
        dataWindow_.getProperty(QStringLiteral("DataWindow.Print.Preview.Zoom")).toInt(&ok);
    return ok && percent > 0 ? percent : 100;
}

QSize PreviewPane::contentSize() const {
    const PageRenderer renderer(dataWindow_);
    const QSize page = scaled(renderer.pageSize(), zoom());
    const int pages = renderer.pageCount();
    return QSize(page.width() + 2 * gap, pages * (page.height() + gap) + gap);
}

void PreviewPane::paint(QPainter& painter, QSize view, QPoint scroll) const {
    painter.fillRect(QRect(QPoint(0, 0), view), QColor(128, 128, 128));
    const PageRenderer renderer(dataWindow_);
    const int percent = zoom();
    const QSize page = scaled(renderer.pageSize(), percent);
    const int left = std::max(gap, (view.width() - page.width()) / 2) - scroll.x();
    const int stride = page.height() + gap;
    const int first = std::max(0, (scroll.y() - gap) / stride);
    for (int index = first; index < renderer.pageCount(); ++index) {
        const int top = gap + index * stride - scroll.y();
        if (top >= view.height())
            break;
        painter.save();
        painter.translate(left, top);
        renderer.drawPage(painter, index + 1, percent / 100.0);
        painter.restore();
    }
}

}  // namespace platform
