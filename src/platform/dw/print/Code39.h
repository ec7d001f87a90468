#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>

class QPainter;

namespace platform {

// Code 39 bar codes, drawn in place of text in the font "3 of 9 Barcode" (no such font is
// installed; the font draws each character as its bars, '*' being the start/stop character).
class Code39 {
  public:
    // The font's face name.
    static bool isBarcodeFace(const QString& face);
    // The text as the font draws it: every character upper-cased, those Code 39 lacks left out,
    // framed by '*' unless the text already begins and ends with one.
    static QString framed(const QString& text);
    // Widths in narrow units of the elements of framed(text): per character its nine elements
    // bar, space, bar, ... (wide ones `ratio` units), then a narrow gap between characters.
    // Bars and spaces alternate, starting and ending with a bar.
    static QList<int> widths(const QString& text, int ratio = 3);
    // Draws the bars of `text`, filling `area` vertically and scaled horizontally to fit.
    static void paint(QPainter& painter, const QRectF& area, const QString& text,
                      const QColor& color);
};

}  // namespace platform
