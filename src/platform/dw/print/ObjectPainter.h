#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVariant>

#include <memory>

#include "platform/dw/DrawObject.h"

class QPainter;

namespace platform {

class DataWindow;

// Draws the objects of a DataWindow's bands for one row with a QPainter, the same way on screen,
// in preview and on paper (96-dpi pixels; the painter's transform does any zoom or printer
// scaling). Object properties it reads: x, y, width, height (x1, y1, x2, y2 for lines);
// font.face, font.height (points; negative as the run-time stores it), font.weight (700 bold),
// font.italic, font.underline; color (text), background.color, background.mode (1
// transparent), alignment (0 left, 1 right, 2 centre), border (2 box, 4 underline, 5 lowered, 6
// raised), visible, format (else the column's), text, expression, filename, pen.color,
// pen.width, brush.color. A value may end in "~t" and an expression, evaluated for the row.
// Colours are the run-time's numbers (rgb(r,g,b) = r + 256 g + 65536 b). Text in the font
// "3 of 9 Barcode" is drawn as Code 39 bars.
class ObjectPainter {
  public:
    // Screen shows buttons and the grid lines "Grid.Lines" 0 or 1 asks for; Paper no buttons and
    // the grid lines of 0 or 2 (grid presentation only).
    enum class Target { Screen, Paper };

    explicit ObjectPainter(const DataWindow& dataWindow);
    ~ObjectPainter();
    ObjectPainter(const ObjectPainter&) = delete;
    ObjectPainter& operator=(const ObjectPainter&) = delete;

    // Height of a band ("detail", "header.1", ...) in pixels; 0 when the definition gives none.
    qreal bandHeight(const QString& band) const;
    // Where `object` lies, relative to its band's top-left, in pixels; in a grid closed up over
    // the columns hidden outright (HiddenGridColumns).
    QRectF rect(const DrawObject& object) const;
    // What the object shows for `row`: a column's value through its code table and display
    // format, a computed field's value through its format, a text's text.
    QString displayText(const DrawObject& object, int row) const;
    // The band's background for `row` (its "color" property, expressions evaluated); invalid
    // when the band sets none.
    QColor bandColor(const QString& band, int row) const;
    bool isVisible(const DrawObject& object, int row) const;

    // Draws `object` for `row` with its band's top-left at `origin`.
    void paint(QPainter& painter, const DrawObject& object, int row, QPointF origin) const;
    // The band's background over `width`, then its visible objects in definition order, then
    // the grid lines for `target`.
    void paintBand(QPainter& painter, const QString& band, int row, QPointF origin, qreal width,
                   Target target = Target::Paper) const;

    // The run-time's colour number as a colour; invalid for text that is not a number.
    static QColor runtimeColor(const QVariant& value);

  private:
    struct Private;
    std::unique_ptr<Private> d;
};

}  // namespace platform
