#pragma once

#include <QImage>
#include <QList>
#include <QSizeF>

#include "platform/dw/print/ObjectPainter.h"
#include "platform/dw/print/PageLayout.h"

class QPagedPaintDevice;
class QPainter;

namespace platform {

class DataWindow;

// Draws the laid-out pages of a DataWindow: one drawing for preview, printer and file.
class PageRenderer {
  public:
    // The pages of the DataWindow's Pagination (laid out now when needed).
    explicit PageRenderer(DataWindow& dataWindow);

    const PageLayout& layout() const { return layout_; }
    int pageCount() const { return layout_.pageCount(); }
    // The sheet in 96-dpi pixels.
    QSizeF pageSize() const;

    // Draws report page `page` (from 1), the sheet's top-left at the painter's origin, one
    // painter unit per pixel scaled by `zoom` (1.0 is 100 %). The sheet is filled white.
    void drawPage(QPainter& painter, int page, qreal zoom = 1.0) const;
    // The page as an image at `zoomPercent`.
    QImage pageImage(int page, int zoomPercent = 100) const;
    // Draws `pages` (report page numbers, in order) on the device, one sheet each, scaled to the
    // device's resolution; the device's origin must be the sheet's corner. False when the
    // device cannot be painted on.
    bool paint(QPagedPaintDevice& device, const QList<int>& pages) const;
    // Writes `pages` (all when empty) to a PDF file.
    bool writePdf(const QString& file, const QList<int>& pages = {}) const;

  private:
    DataWindow& dataWindow_;
    PageLayout layout_;
    ObjectPainter painter_;
};

}  // namespace platform
