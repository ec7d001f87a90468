#include "ScreenImage.h"

#include <QPainter>

#include <algorithm>

#include "platform/dw/DataWindow.h"
#include "platform/dw/print/ObjectPainter.h"
#include "platform/dw/print/PageLayout.h"

using platform::ObjectPainter;
using platform::PageLayout;
using platform::PageSetup;
using platform::PlacedBand;

namespace {

// One page as tall as the whole report lists every band in order.
QList<PlacedBand> bodyBands(const platform::DataWindow& dataWindow, int rows) {
    PageSetup tall;
    tall.margins = {};
    tall.paper = QPageSize(QSizeF(2000, 1e7), QPageSize::Point);
    const PageLayout layout = PageLayout::paginate(dataWindow, tall);
    QList<PlacedBand> bands;
    for (const PlacedBand& band : layout.page(1).bands) {
        if (band.band == u"header" || band.band == u"footer")
            continue;
        if (band.row > rows && band.band != u"summary")
            break;
        if (band.band == u"summary" && dataWindow.rowCount() > rows)
            break;
        bands.append(band);
    }
    return bands;
}

qreal contentWidth(const platform::DataWindow& dataWindow, const ObjectPainter& painter) {
    qreal width = 200;
    for (const platform::DrawObject& object : dataWindow.definition().objects)
        width = std::max(width, painter.rect(object).right());
    return width + 8;
}

}  // namespace

QImage screenImage(platform::DataWindow& dataWindow, int rows) {
    const ObjectPainter painter(dataWindow);
    const QList<PlacedBand> body = bodyBands(dataWindow, rows);
    const qreal header = painter.bandHeight(QStringLiteral("header"));
    const qreal footer = painter.bandHeight(QStringLiteral("footer"));
    qreal bodyHeight = 0;
    for (const PlacedBand& band : body)
        bodyHeight += band.height;
    const qreal width = contentWidth(dataWindow, painter);
    QImage image(QSize(int(width), int(header + bodyHeight + footer) + 1),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    const int firstRow = dataWindow.rowCount() > 0 ? 1 : 0;
    painter.paintBand(p, QStringLiteral("header"), firstRow, {0, 0}, width,
                      ObjectPainter::Target::Screen);
    qreal y = header;
    for (const PlacedBand& band : body) {
        painter.paintBand(p, band.band, band.row, {0, y}, width, ObjectPainter::Target::Screen);
        y += band.height;
    }
    painter.paintBand(p, QStringLiteral("footer"), firstRow, {0, y}, width,
                      ObjectPainter::Target::Screen);
    return image;
}
