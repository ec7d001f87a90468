/*
 * Works out the parts of an object's look that do not depend on a row, reading its properties as
 * text and converting them to Qt types. Position and font come from helpers; column, format and
 * edit kind are then settled together, because a column supplies what the object itself leaves
 * out. The function takes no row, so a caller can keep one result for all rows.
 */
#include "platform/dw/print/ObjectStyle.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Fonts.h"
#include "platform/dw/print/Code39.h"
#include "platform/dw/print/ReportUnits.h"

namespace platform {

namespace {

bool isYes(const QString& value) {
    const QString v = value.trimmed().toLower();
    return v == u"1" || v == u"yes" || v == u"true";
}

// A missing or unknown code, including text that is not a number, aligns left.
Qt::Alignment alignmentOf(const QString& code) {
    switch (code.trimmed().toInt()) {
        case 1:
            return Qt::AlignRight;
        case 2:
            return Qt::AlignHCenter;
        default:
            return Qt::AlignLeft;
    }
}

QRectF rectOf(const DataWindowDefinition& definition, const DrawObject& object) {
    const ReportUnits u(definition);
    const PropertyMap& p = object.properties;
    if (object.kind == DrawObject::Kind::Line) {
        const QPointF a(u.x(p, QStringLiteral("x1")), u.y(p, QStringLiteral("y1")));
        const QPointF b(u.x(p, QStringLiteral("x2")), u.y(p, QStringLiteral("y2")));
        // Normalizing gives a non-negative width and height whichever end of the line is stored
        // first; the line's direction is lost.
        return QRectF(a, b).normalized();
    }
    const qreal x = u.x(p, QStringLiteral("x"));
    const qreal y = u.y(p, QStringLiteral("y"));
    const qreal band = u.bandHeight(definition.properties, object.band);
    // In a band 80 high, an object at y 20 without a height gets 60. One that starts below the
    // band's end gets 0, not a negative height.
    const qreal height = p.contains(QStringLiteral("height")) ? u.y(p, QStringLiteral("height"))
                                                              : std::max<qreal>(0, band - y);
    return QRectF(x, y, u.x(p, QStringLiteral("width")), height);
}

// Heights are points; the run-time stores them negative.
QFont fontOf(const PropertyMap& p) {
    const QString face = p.value(QStringLiteral("font.face"), QStringLiteral("宋体"));
    // "-10" and "10" both give 10 points. A height of 0 or one that is not a number falls back to
    // 9 below.
    const int points =
        std::abs(p.value(QStringLiteral("font.height"), QStringLiteral("9")).trimmed().toInt());
    // Weights from 600 up count as bold, so 700 is bold and 400 is not.
    const bool bold = p.value(QStringLiteral("font.weight"), {}).trimmed().toInt() >= 600;
    QFont font = runtimeFont(face, points > 0 ? points : 9, bold);
    font.setItalic(isYes(p.value(QStringLiteral("font.italic"), {})));
    font.setUnderline(isYes(p.value(QStringLiteral("font.underline"), {})));
    return font;
}

}  // namespace

ObjectStyle ObjectStyle::of(const DataWindowDefinition& definition, const DrawObject& object) {
    const PropertyMap& p = object.properties;
    ObjectStyle style;
    style.rect = rectOf(definition, object);
    style.font = fontOf(p);
    // A column object without a "column" property is looked up by its own name.
    if (object.kind == DrawObject::Kind::Column)
        style.column = definition.columnIndex(p.value(QStringLiteral("column"), object.name));
    style.alignment = alignmentOf(p.value(QStringLiteral("alignment"), {}));
    style.border = p.value(QStringLiteral("border"), {}).trimmed().toInt();
    style.format = p.value(QStringLiteral("format"), {});
    if (style.column > 0) {
        const ColumnDefinition& column = definition.columns[style.column - 1];
        // Tests for presence, not for content: an object whose format is present but empty keeps
        // it and does not inherit the column's.
        if (!p.contains(QStringLiteral("format")))
            style.format = column.format;
        style.checkBox = column.edit.kind == EditStyle::Kind::CheckBox;
        style.radioButtons = column.edit.kind == EditStyle::Kind::RadioButtons;
    }
    // Judged by the face named in the property, not by the font built above, whose family may be a
    // substitute.
    style.barcode = Code39::isBarcodeFace(p.value(QStringLiteral("font.face"), {}));
    return style;
}

}  // namespace platform
