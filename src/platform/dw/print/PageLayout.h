#pragma once

#include <QList>
#include <QString>

#include "platform/dw/print/PageSetup.h"

namespace platform {

class DataWindow;

// One band drawn on a page: which band, for which row, where.
struct PlacedBand {
    // "header", "header.N", "detail", "trailer.N", "summary" or "footer".
    QString band;
    // The row whose values the band shows (1-based, primary buffer); 0 for a report without rows.
    int row = 0;
    // Top and height in pixels, relative to the page's printable area.
    qreal y = 0;
    qreal height = 0;
};

struct LaidOutPage {
    // Position in the report, from 1.
    int number = 1;
    // What page() and pagecount() show on it: they restart at a group with resetPageCount.
    int pageNumber = 1;
    int pageCount = 1;
    // The detail rows on the page; 0 and -1 when it holds none.
    int firstRow = 0;
    int lastRow = -1;
    // In drawing order: header, the body's bands top to bottom, footer.
    QList<PlacedBand> bands;
};

// The pagination of a DataWindow's primary buffer: the header on top of every page (showing the
// page's first row), group headers and trailers where the group columns change (a group with
// newPage begins a page, one with resetPageCount restarts the page numbers), the detail rows
// (never split), the summary after the last row, and the footer at the bottom of every page. A
// band that does not fit on what is left of a page moves to the next one.
class PageLayout {
  public:
    // A single empty page.
    PageLayout() = default;

    static PageLayout paginate(const DataWindow& dataWindow);
    static PageLayout paginate(const DataWindow& dataWindow, const PageSetup& setup);

    const PageSetup& setup() const { return setup_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    // `number` from 1 to pageCount().
    const LaidOutPage& page(int number) const;
    const QList<LaidOutPage>& pages() const { return pages_; }
    // The report page (from 1) that holds the detail band of `row`; 0 when there is none.
    int pageOfRow(int row) const;

  private:
    PageSetup setup_;
    QList<LaidOutPage> pages_{LaidOutPage{}};
    QList<int> rowPages_;
};

}  // namespace platform
