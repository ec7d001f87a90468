#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <vector>

namespace platform {

class DataWindow;
class ObjectPainter;

// Where the bands of a DataWindow stand on screen, in pixels. The header stays on top and the
// footer at the bottom; the body between them scrolls: per row its group headers (outermost
// first), its detail band and its group trailers (innermost first), then the summary after the
// last row. Without groups a row's place is computed; with groups the bands are listed once per
// change of the rows.
class ScreenLayout {
  public:
    // One band of the body. `y` counts from the top of the body.
    struct Band {
        QString band;
        int row = 0;
        int y = 0;
        int height = 0;
    };

    // What lies under a point of the view: the band, the row it shows (0 on the header, the
    // footer, the summary and empty space), the object (its index in the definition's objects;
    // -1 for none) and, for a column object, its column.
    struct Hit {
        QString band;
        int row = 0;
        int object = -1;
        int column = 0;
    };

    ScreenLayout(const DataWindow& dataWindow, const ObjectPainter& painter);

    // Takes in the current rows, band heights and objects.
    void rebuild();

    int headerHeight() const { return header_; }
    int footerHeight() const { return footer_; }
    int detailHeight() const { return detail_; }
    // The height of one shown line: the detail band's or, in a report that shows only its
    // groups, the tallest group band's. Never below 1.
    int lineHeight() const { return line_; }
    int bodyHeight() const;
    // The right edge of the widest object.
    int width() const { return width_; }

    // The body bands that reach into [top, bottom), top to bottom.
    QList<Band> bandsBetween(int top, int bottom) const;
    // The body band at `y`; an empty band name below the last one.
    Band bandAt(int y) const;
    // Top of row `row`'s detail band in the body; -1 for a row out of range.
    int rowTop(int row) const;
    // Bottom of what row `row` shows: its detail band and the group trailers that close after
    // it; -1 for a row out of range.
    int rowBottom(int row) const;

    // The hit at `point` of a view `viewHeight` pixels high whose body is scrolled by `scroll`.
    Hit hitAt(QPoint point, QPoint scroll, int viewHeight) const;
    // The run-time's name of the object hit: the object's name, a column's name, or
    // "datawindow" for none.
    QString objectName(const Hit& hit) const;

    // Index in the definition's objects of the visible object of `band` under `point` (relative
    // to the band's top-left) for `row`: the topmost column or button, else the topmost other
    // object; -1 for none.
    int objectAt(const QString& band, int row, QPoint point) const;
    // The column object of column `column` (1-based) in the detail band; -1 when there is none.
    int columnObject(int column) const;

  private:
    void listGroupedBands();

    const DataWindow& dataWindow_;
    const ObjectPainter& painter_;
    int header_ = 0;
    int footer_ = 0;
    int detail_ = 0;
    int summary_ = 0;
    int line_ = 1;
    int width_ = 0;
    int rows_ = 0;
    std::vector<Band> bands_;
    // With groups: per row, the top of its detail band and the bottom of its last band.
    std::vector<int> detailTop_;
    std::vector<int> rowBottom_;
};

}  // namespace platform
