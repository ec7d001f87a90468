#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>

namespace platform {

class DataWindow;

// Paper, orientation and margins of a DataWindow's printed pages, in 96-dpi pixels.
// From the DataWindow properties "Print.Paper.Size" (0 or 9: A4, 8: A3, 11: A5, 1: Letter),
// "Print.Orientation" (0 or 2 portrait, 1 landscape) and "Print.Margin.Left/Right/Top/Bottom"
// (the definition's unit; 24 px, a quarter inch, when missing).
struct PageSetup {
    QPageSize paper{QPageSize::A4};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{24, 24, 24, 24};

    static PageSetup of(const DataWindow& dataWindow);

    // The sheet as laid out (orientation applied), in pixels.
    QSizeF pageSize() const;
    // The sheet less the margins: where bands are placed.
    QRectF printable() const;
    // Millimetres, for the printer.
    QPageLayout pageLayout() const;
};

}  // namespace platform
