#pragma once

#include <QPoint>
#include <QSize>

#include "platform/dw/view/RowFocusIndicator.h"

class QPainter;

namespace platform {

class DataWindow;
class ObjectPainter;
class ScreenLayout;

// Draws what a DataWindow control shows of its rows: the header band on top (with the values of
// the first row in view), the body bands in view, the footer at the bottom; highlighted rows
// inverted, as the run-time shows SelectRow; the row focus indicator beside the current row.
// Only the rows in view are drawn, so a list of any length repaints in the same time.
class ScreenPainter {
  public:
    struct View {
        QSize size;
        // The scroll position: pixels of the body scrolled off to the left and the top.
        QPoint scroll;
        RowFocusIndicator indicator;
    };

    ScreenPainter(const DataWindow& dataWindow, const ObjectPainter& painter,
                  const ScreenLayout& layout);

    void paint(QPainter& painter, const View& view) const;
    // The row whose values the header shows: the first row in view; 0 when there are none.
    int firstVisibleRow(int scrollY) const;

  private:
    void paintBody(QPainter& painter, const View& view, qreal width) const;
    void paintIndicator(QPainter& painter, const View& view, int top, int height) const;

    const DataWindow& dataWindow_;
    const ObjectPainter& painter_;
    const ScreenLayout& layout_;
};

}  // namespace platform
