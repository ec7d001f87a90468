#include "platform/dw/print/PageRenderer.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include "platform/dw/DataWindow.h"
#include "platform/dw/print/Pagination.h"

namespace platform {

PageRenderer::PageRenderer(DataWindow& dataWindow)
    : dataWindow_(dataWindow), layout_(Pagination::of(dataWindow).layout()), painter_(dataWindow) {}

QSizeF PageRenderer::pageSize() const {
    return layout_.setup().pageSize();
}

void PageRenderer::drawPage(QPainter& painter, int page, qreal zoom) const {
    if (page < 1 || page > layout_.pageCount())
        return;
    const QRectF sheet(QPointF(0, 0), pageSize());
    const QRectF printable = layout_.setup().printable();
    Pagination& pagination = Pagination::of(dataWindow_);
    pagination.beginPage(page);
    painter.save();
    painter.scale(zoom, zoom);
    painter.fillRect(sheet, Qt::white);
    for (const PlacedBand& band : layout_.page(page).bands) {
        if (band.height <= 0)
            continue;
        const QPointF origin = printable.topLeft() + QPointF(0, band.y);
        painter.save();
        // Objects stay inside their band, as the run-time clips them; the extra pixel keeps the
        // bottom line of a box drawn along the band's bottom edge.
        painter.setClipRect(QRectF(0, origin.y(), sheet.width(), band.height + 1));
        painter_.paintBand(painter, band.band, band.row, origin, printable.width(),
                           ObjectPainter::Target::Paper);
        painter.restore();
    }
    painter.restore();
    pagination.endPage();
}

QImage PageRenderer::pageImage(int page, int zoomPercent) const {
    const qreal zoom = zoomPercent / 100.0;
    QImage image((pageSize() * zoom).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    drawPage(painter, page, zoom);
    return image;
}

bool PageRenderer::paint(QPagedPaintDevice& device, const QList<int>& pages) const {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const qreal scale = device.logicalDpiX() / 96.0;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0 && !device.newPage())
            return false;
        drawPage(painter, pages[i], scale);
    }
    return painter.end();
}

bool PageRenderer::writePdf(const QString& file, const QList<int>& pages) const {
    QList<int> chosen = pages;
    if (chosen.isEmpty()) {
        for (int page = 1; page <= pageCount(); ++page)
            chosen.append(page);
    }
    QPdfWriter writer(file);
    writer.setResolution(300);
    writer.setPageLayout(layout_.setup().pageLayout());
    writer.setTitle(dataWindow_.dataObject());
    return paint(writer, chosen);
}

}  // namespace platform
