/*
 * Turns the objects of a report definition into QPainter calls for one row at a time. paintBand
 * fills the band's background, passes each visible object of the band to paint and, where asked
 * for, lays grid lines over the result; paint picks a drawing routine by the object's kind. Those
 * routines take their fixed layout from a cached style and look up row-dependent values, such as
 * colours and texts, on each call, evaluating an expression where the property holds one. The
 * caches belong to the private part, which empties its layout caches whenever the DataWindow
 * reports a changed property or reset rows.
 */
#include "platform/dw/print/ObjectPainter.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <optional>

#include "platform/dw/DataWindow.h"
#include "platform/dw/ExpressionValue.h"
#include "platform/dw/print/Code39.h"
#include "platform/dw/print/DisplayText.h"
#include "platform/dw/print/HiddenGridColumns.h"
#include "platform/dw/print/ObjectStyle.h"
#include "platform/dw/print/RadioChoices.h"
#include "platform/dw/print/ReportUnits.h"

namespace platform {

namespace {

using Kind = DrawObject::Kind;

// Two characters, a tilde and the letter t, not a tab character; value() skips both to reach the
// expression.
const QString expressionMark = QStringLiteral("~t");

// A missing, empty or non-numeric code parses as 0 and so gives a solid line, as does a number
// outside 1 to 5.
Qt::PenStyle penStyleOf(const QString& code) {
    switch (code.trimmed().toInt()) {
        case 1:
            return Qt::DashLine;
        case 2:
            return Qt::DotLine;
        case 3:
            return Qt::DashDotLine;
        case 4:
            return Qt::DashDotDotLine;
        case 5:
            return Qt::NoPen;
        default:
            return Qt::SolidLine;
    }
}

}  // namespace

// Holds the DataWindow by reference, so the DataWindow must outlive the painter.
struct ObjectPainter::Private {
    explicit Private(const DataWindow& owner) : dataWindow(owner) {
        // Styles and hidden columns are dropped together, because the cached rectangles have
        // already been moved by the shifts that the hidden columns gave.
        const auto forget = [this] {
            styles.clear();
            hiddenColumns.reset();
        };
        connections = {QObject::connect(&owner, &DataWindow::propertyChanged, forget),
                       QObject::connect(&owner, &DataWindow::rowsReset, forget)};
    }
    // The lambda captures this and the connections have no receiver object to end them, so without
    // these disconnects a later signal from the DataWindow would call into a destroyed Private.
    ~Private() {
        for (const QMetaObject::Connection& connection : connections)
            QObject::disconnect(connection);
    }

    const DataWindow& dataWindow;
    QList<QMetaObject::Connection> connections;
    // Keyed by file name and not emptied by forget, so a file is read once in the painter's life.
    // A file that failed to load stays here as a null image and is not tried again.
    mutable QHash<QString, QImage> pictures;
    // An object's style, placed where the hidden columns of a grid let it close up.
    struct Placed {
        ObjectStyle style;
        bool overHiddenColumn = false;
    };
    // Keyed by the object's address, so an entry is good only while the definition's objects stay
    // where they are in memory.
    mutable QHash<const DrawObject*, Placed> styles;
    mutable std::optional<HiddenGridColumns> hiddenColumns;

    // Computes an object's style on first use and returns the cached one afterwards. The drawing
    // methods, visible() and rect() all come through here, so they agree on where an object lies.
    const Placed& placed(const DrawObject& object) const {
        auto found = styles.find(&object);
        if (found == styles.end()) {
            // Built once, on the first object styled after a change, and then shared by the rest.
            if (!hiddenColumns)
                hiddenColumns.emplace(definition());
            Placed entry{ObjectStyle::of(definition(), object), false};
            // The test and the shift both take the rectangle as the definition places it.
            // Translating first would ask them about a position that has already been closed up.
            entry.overHiddenColumn = hiddenColumns->hides(object, entry.style.rect);
            entry.style.rect.translate(-hiddenColumns->shift(entry.style.rect), 0);
            found = styles.insert(&object, entry);
        }
        // The reference points into the hash, so it lasts only until another object is inserted or
        // forget clears the table. Do not keep it across a call that may style a different object.
        return *found;
    }

    const ObjectStyle& style(const DrawObject& object) const { return placed(object).style; }

    const DataWindowDefinition& definition() const { return dataWindow.definition(); }
    ReportUnits units() const { return ReportUnits(definition()); }

    // A property's value for `row`: the expression after "~t" evaluated, else the text.
    QVariant value(const DrawObject& object, const QString& path, int row,
                   const QVariant& fallback = {}) const {
        // The fallback stands in for a missing property only; a property that is present but empty
        // comes back as empty text.
        const std::optional<QString> raw = object.properties.value(path);
        if (!raw)
            return fallback;
        const qsizetype split = raw->indexOf(expressionMark);
        if (split < 0)
            return *raw;
        // A named object that the definition can find is asked for by path, such as "total.color".
        // An object without a usable name cannot be addressed that way, so its expression is cut
        // out and evaluated directly below.
        if (!object.name.isEmpty() && definition().objectIndex(object.name) >= 0)
            return dataWindow.propertyValue(object.name + u'.' + path, row);
        // For "0~tif(a>1,255,0)" the mark is at index 1, so mid(3) leaves "if(a>1,255,0)"; the
        // plain value before the mark plays no part.
        return dataWindow.evaluate(raw->mid(split + 2), row);
    }

    QString text(const DrawObject& object, const QString& path, int row,
                 const QString& fallback = {}) const {
        const QVariant v = value(object, path, row, fallback);
        // The fallback is needed a second time because an expression can evaluate to null even
        // though the property exists.
        return v.isNull() ? fallback : ExpressionValue::toText(v);
    }

    // A missing property gives a null value and thus an invalid colour, which callers test with
    // isValid() before choosing a default or drawing nothing.
    QColor color(const DrawObject& object, const QString& path, int row) const {
        return ObjectPainter::runtimeColor(value(object, path, row));
    }

    const QImage& picture(const QString& file) const {
        auto found = pictures.find(file);
        if (found == pictures.end())
            found = pictures.insert(file, QImage(file));
        return *found;
    }

    // Tries the column's code table first and falls back to the display format when the table is
    // empty or has no entry for the item.
    QString columnText(const DrawObject& object, int row) const {
        const ObjectStyle& shape = style(object);
        if (shape.column <= 0)
            return {};
        // Column numbers start at 1 and the list at 0, hence the subtraction; the test above keeps
        // 0 from becoming index -1.
        const ColumnDefinition& definition = this->definition().columns[shape.column - 1];
        const QVariant item = dataWindow.getItem(row, shape.column);
        if (!definition.edit.codeTable.isEmpty()) {
            if (const std::optional<QString> shown = definition.edit.displayOf(item))
                return *shown;
        }
        return platform::displayText(item, shape.format);
    }

    // With a real row the field is evaluated by its name; for row 0 the text of its "expression"
    // property is evaluated instead. Both results go through the same format.
    QString computeText(const DrawObject& object, int row) const {
        const QString& format = style(object).format;
        // Row 0 (a report without rows) still shows sums, page numbers and dates.
        const QVariant result =
            row >= 1 ? dataWindow.evaluate(object.name, row)
                     : dataWindow.evaluate(
                           object.properties.value(QStringLiteral("expression"), {}), row);
        return platform::displayText(result, format);
    }

    // Codes 0 and 3 draw nothing and 4 draws just the bottom edge. Every other code gets a full
    // rectangle, grey for 5 and 6 and in the given colour otherwise.
    void drawFrame(QPainter& painter, const QRectF& r, int code, const QColor& color) const {
        if (code == 0 || code == 3)
            return;
        painter.save();
        painter.setBrush(Qt::NoBrush);
        if (code == 4) {
            painter.setPen(QPen(color, 1));
            painter.drawLine(r.bottomLeft(), r.bottomRight());
        } else {
            painter.setPen(QPen(code == 5 || code == 6 ? QColor(128, 128, 128) : color, 1));
            painter.drawRect(r);
            // Code 1 adds two thicker lines, moved one pixel right and down, along the right and
            // bottom edges, which look like a shadow.
            if (code == 1) {
                painter.setPen(QPen(color, 2));
                painter.drawLine(r.topRight() + QPointF(1, 1), r.bottomRight() + QPointF(1, 1));
                painter.drawLine(r.bottomLeft() + QPointF(1, 1), r.bottomRight() + QPointF(1, 1));
            }
        }
        painter.restore();
    }

    // Leaves what lies beneath untouched when the object has no background colour, when its mode
    // is 1, or when the colour does not resolve to a valid one.
    void drawBackground(QPainter& painter, const DrawObject& object, int row,
                        const QRectF& r) const {
        if (!object.properties.contains(QStringLiteral("background.color")) ||
            object.properties.value(QStringLiteral("background.mode"), {}).trimmed() == u"1")
            return;
        const QColor back = color(object, QStringLiteral("background.color"), row);
        if (back.isValid())
            painter.fillRect(r, back);
    }

    void drawCheckBox(QPainter& painter, const QRectF& r, bool checked, const QColor& ink) const {
        // At most 12 pixels, and less in a low box so that a margin remains: a height of 20 gives
        // 12, a height of 10 gives 8.
        const qreal side = std::min<qreal>(12, r.height() - 2);
        const QRectF box(r.left() + 2, r.center().y() - side / 2, side, side);
        painter.save();
        painter.setPen(QPen(ink, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
        if (checked) {
            painter.setPen(QPen(ink, 1.5));
            // The tick is two strokes in fractions of the side. For a side of 12 they run from
            // (2.4, 6) down to (5.4, 9.6) and up to (10.2, 2.4), measured from the box's top-left.
            painter.drawLine(QPointF(box.left() + side * 0.2, box.center().y()),
                             QPointF(box.left() + side * 0.45, box.bottom() - side * 0.2));
            painter.drawLine(QPointF(box.left() + side * 0.45, box.bottom() - side * 0.2),
                             QPointF(box.right() - side * 0.15, box.top() + side * 0.2));
        }
        painter.restore();
    }

    // The code table's choices across the box, the stored one marked.
    void drawRadioButtons(QPainter& painter, const DrawObject& object, int row, const QRectF& r,
                          const QColor& ink) const {
        const ObjectStyle& shape = style(object);
        // Needs a column number of at least 1. ObjectStyle sets radioButtons only for objects that
        // have one.
        const EditStyle& edit = definition().columns[shape.column - 1].edit;
        const QVariant item = dataWindow.getItem(row, shape.column);
        const QList<RadioChoice> placed = radioChoices(shape.font, edit.codeTable, r);
        painter.save();
        painter.setFont(shape.font);
        // Intersecting keeps a clip the caller has already set; replacing it could let labels
        // spill outside the caller's area.
        painter.setClipRect(r, Qt::IntersectClip);
        for (int i = 0; i < placed.size(); ++i) {
            // Placed choice i belongs to code table entry i, so radioChoices must keep the table's
            // order and return no more choices than the table has entries.
            const CodeTableEntry& choice = edit.codeTable[i];
            const QRectF& circle = placed[i].circle;
            painter.setPen(QPen(ink, 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(circle);
            // Values are compared as text, so a stored number 1 matches the table's "1". A null
            // item leaves all circles empty.
            if (!item.isNull() && item.toString() == choice.data.toString()) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(ink);
                // The last two arguments are radii: a circle 12 wide gets a dot of radius 3, half
                // as wide as the circle.
                painter.drawEllipse(circle.center(), circle.width() * 0.25, circle.width() * 0.25);
            }
            painter.setPen(ink);
            painter.drawText(placed[i].label, int(Qt::AlignLeft | Qt::AlignVCenter),
                             choice.display);
        }
        painter.restore();
    }

    // Compares as text like the radio buttons do, and a null item counts as unchecked. The object
    // must have a column, which holds for objects whose style has checkBox set.
    bool isChecked(const DrawObject& object, int row) const {
        const int column = style(object).column;
        const QVariant item = dataWindow.getItem(row, column);
        return !item.isNull() &&
               item.toString() == definition().columns[column - 1].edit.checkedValue.toString();
    }

    // A box that holds two lines or more is a text field: its text starts at the top and wraps.
    // A box of one line centres its text vertically.
    static int textFlags(const ObjectStyle& shape, const QRectF& r, const QString& shown) {
        const qreal line = QFontMetricsF(shape.font).lineSpacing();
        // With a line spacing of 15, a box 30 high wraps and one 29 high is centred. A line break
        // in the text forces the first case even in a low box.
        if (r.height() >= 2 * line || shown.contains(u'\n'))
            return int(shape.alignment | Qt::AlignTop | Qt::TextWordWrap);
        return int(shape.alignment | Qt::AlignVCenter);
    }

    // Draws from back to front: background, then content, then frame. The rectangle is taken by
    // value because it may be widened here.
    void drawTextual(QPainter& painter, const DrawObject& object, int row, QRectF r,
                     const QString& shown) const {
        const ObjectStyle& shape = style(object);
        // An object without a width grows to fit its text. The extra 2 pixels make up for the
        // inset of 1 on each side when the text is drawn below.
        if (r.width() <= 0)
            r.setWidth(QFontMetricsF(shape.font).horizontalAdvance(shown) + 2);
        drawBackground(painter, object, row, r);
        QColor ink = color(object, QStringLiteral("color"), row);
        if (!ink.isValid())
            ink = Qt::black;
        // The first match wins. Check boxes and radio buttons read the stored item themselves and
        // do not use the text in `shown`.
        if (shape.checkBox) {
            drawCheckBox(painter, r, isChecked(object, row), ink);
        } else if (shape.radioButtons) {
            drawRadioButtons(painter, object, row, r, ink);
        } else if (shape.barcode) {
            if (!shown.isEmpty())
                Code39::paint(painter, r, shown, ink);
        } else {
            painter.save();
            painter.setFont(shape.font);
            painter.setPen(ink);
            painter.setClipRect(r, Qt::IntersectClip);
            painter.drawText(r.adjusted(1, 0, -1, 0), textFlags(shape, r, shown), shown);
            painter.restore();
        }
        drawFrame(painter, r, shape.border, ink);
    }

    QPen pen(const DrawObject& object, int row) const {
        QColor ink = color(object, QStringLiteral("pen.color"), row);
        if (!ink.isValid())
            ink = Qt::black;
        // A width that converts to less than one pixel is raised to 1, so thin lines do not fade
        // out.
        const qreal width =
            std::max<qreal>(1, units().x(object.properties, QStringLiteral("pen.width"), 1));
        QPen result(ink, width);
        result.setStyle(penStyleOf(object.properties.value(QStringLiteral("pen.style"), {})));
        return result;
    }

    // Reads the two end points instead of using the style's rectangle. That one is normalized, so
    // it could not tell a line from (0,10) to (10,0) from one that runs from (0,0) to (10,10).
    void drawLine(QPainter& painter, const DrawObject& object, int row, QPointF origin) const {
        const ReportUnits u = units();
        const PropertyMap& p = object.properties;
        const QPointF from(u.x(p, QStringLiteral("x1")), u.y(p, QStringLiteral("y1")));
        const QPointF to(u.x(p, QStringLiteral("x2")), u.y(p, QStringLiteral("y2")));
        painter.save();
        painter.setPen(pen(object, row));
        painter.drawLine(origin + from, origin + to);
        painter.restore();
    }

    void drawShape(QPainter& painter, const DrawObject& object, int row, const QRectF& r) const {
        painter.save();
        painter.setPen(pen(object, row));
        // Without a brush colour, or with hatch 7, the outline is drawn and the inside stays
        // clear; a colour that does not resolve has the same effect.
        const bool filled =
            object.properties.contains(QStringLiteral("brush.color")) &&
            object.properties.value(QStringLiteral("brush.hatch"), {}).trimmed() != u"7";
        const QColor fill = filled ? color(object, QStringLiteral("brush.color"), row) : QColor();
        painter.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
        if (object.kind == Kind::Ellipse)
            painter.drawEllipse(r);
        else
            painter.drawRect(r);
        painter.restore();
    }

    // An empty file name or an image that cannot be loaded draws nothing at all, not even a
    // placeholder.
    void drawPicture(QPainter& painter, const DrawObject& object, int row, QRectF r) const {
        const QString file = text(object, QStringLiteral("filename"), row).trimmed();
        if (file.isEmpty())
            return;
        const QImage& image = picture(file);
        if (image.isNull())
            return;
        // If either side is missing, both are replaced by the image's own size in pixels;
        // otherwise the image is stretched to the rectangle without regard to its proportions.
        if (r.width() <= 0 || r.height() <= 0)
            r.setSize(image.size());
        painter.drawImage(r, image);
    }

    // Uses fixed greys and black text; colour properties of the object are not consulted.
    void drawButton(QPainter& painter, const DrawObject& object, int row, const QRectF& r) const {
        painter.save();
        painter.setPen(QColor(128, 128, 128));
        painter.setBrush(QColor(240, 240, 240));
        painter.drawRect(r);
        painter.setFont(style(object).font);
        painter.setPen(Qt::black);
        painter.drawText(r, Qt::AlignCenter, text(object, QStringLiteral("text"), row));
        painter.restore();
    }

    // Cells of a grid: a box around each visible detail object, reaching the band's bottom,
    // and around each heading that sits on the header's bottom edge.
    void drawGridLines(QPainter& painter, const QString& band, int row, QPointF origin,
                       qreal height) const {
        const bool header = band == u"header";
        painter.save();
        painter.setPen(QPen(QColor(160, 160, 160), 1));
        painter.setBrush(Qt::NoBrush);
        for (const DrawObject& object : definition().objects) {
            // Lines and buttons do not form cells. The visibility test here matches the one in
            // paintBand, so a hidden object leaves no empty box.
            if (object.band != band || object.kind == Kind::Line || object.kind == Kind::Button ||
                !visible(object, row))
                continue;
            QRectF r = style(object).rect;
            // A heading may end up to 4 pixels above the band's bottom and still count: in a band
            // 40 high, a bottom at 36 gets a box and one at 35 does not.
            if (r.width() <= 0 || (header && r.bottom() < height - 4))
                continue;
            // A heading keeps its own top, so titles above it stay outside the box. Detail cells
            // start at the band's top, so the boxes of successive rows meet.
            r.setTop(header ? r.top() : 0);
            r.setBottom(height);
            painter.drawRect(r.translated(origin));
        }
        painter.restore();
    }

    // Decides in order: an object over a hidden grid column is never shown, then the object's own
    // "visible" property settles it, and a column object without that property follows its
    // column's.
    bool visible(const DrawObject& object, int row) const {
        if (placed(object).overHiddenColumn)
            return false;
        if (object.properties.contains(QStringLiteral("visible")))
            return text(object, QStringLiteral("visible"), row).trimmed() != u"0";
        if (object.kind != Kind::Column)
            return true;
        const int column = style(object).column;
        // Compared as stored, so just a plain "0" hides the column; a missing property leaves it
        // visible.
        return column <= 0 || definition()
                                      .columns[column - 1]
                                      .properties.value(QStringLiteral("visible"), {})
                                      .trimmed() != u"0";
    }

    bool gridLinesFor(Target target) const {
        if (definition().style != u"grid")
            return false;
        const int lines = definition().properties.value(QStringLiteral("grid.lines"), {}).toInt();
        // A missing setting parses as 0 and gives lines on both targets; 1 is for the screen, 2
        // for paper, and another number gives none.
        return lines == 0 || lines == (target == Target::Screen ? 1 : 2);
    }
};

ObjectPainter::ObjectPainter(const DataWindow& dataWindow)
    : d(std::make_unique<Private>(dataWindow)) {}

ObjectPainter::~ObjectPainter() = default;

qreal ObjectPainter::bandHeight(const QString& band) const {
    return d->units().bandHeight(d->definition().properties, band);
}

QRectF ObjectPainter::rect(const DrawObject& object) const {
    return d->style(object).rect;
}

// Pictures, lines, rectangles and ellipses have no text and give an empty string.
QString ObjectPainter::displayText(const DrawObject& object, int row) const {
    switch (object.kind) {
        case Kind::Column:
            return d->columnText(object, row);
        case Kind::Compute:
            return d->computeText(object, row);
        case Kind::Text:
        case Kind::Button:
            return d->text(object, QStringLiteral("text"), row);
        default:
            return {};
    }
}

QColor ObjectPainter::bandColor(const QString& band, int row) const {
    const QString path = band + QStringLiteral(".color");
    if (!d->definition().properties.contains(path))
        return {};
    // For the band "detail" this asks for "DataWindow.detail.color". The test above keeps a band
    // without the property from reaching the lookup.
    return runtimeColor(d->dataWindow.propertyValue(QStringLiteral("DataWindow.") + path, row));
}

bool ObjectPainter::isVisible(const DrawObject& object, int row) const {
    return d->visible(object, row);
}

// Does not test visibility or the target; paintBand does both, so a direct caller must ask
// isVisible first if hidden objects are to stay hidden.
void ObjectPainter::paint(QPainter& painter, const DrawObject& object, int row,
                          QPointF origin) const {
    const QRectF r = d->style(object).rect.translated(origin);
    switch (object.kind) {
        case Kind::Text:
        case Kind::Column:
        case Kind::Compute:
            d->drawTextual(painter, object, row, r, displayText(object, row));
            break;
        case Kind::Picture:
            d->drawPicture(painter, object, row, r);
            break;
        case Kind::Line:
            // Gets the origin instead of the rectangle, since drawLine works from its own end
            // points.
            d->drawLine(painter, object, row, origin);
            break;
        case Kind::Rectangle:
        case Kind::Ellipse:
            d->drawShape(painter, object, row, r);
            break;
        case Kind::Button:
            d->drawButton(painter, object, row, r);
            break;
    }
}

void ObjectPainter::paintBand(QPainter& painter, const QString& band, int row, QPointF origin,
                              qreal width, Target target) const {
    const qreal height = bandHeight(band);
    // A band without height is skipped whole, even if objects are defined in it.
    if (height <= 0)
        return;
    const QColor background = bandColor(band, row);
    if (background.isValid())
        painter.fillRect(QRectF(origin, QSizeF(width, height)), background);
    // Later objects cover earlier ones where they overlap, so the definition's order is also the
    // stacking order.
    for (const DrawObject& object : d->definition().objects) {
        if (object.band != band || !isVisible(object, row))
            continue;
        if (object.kind == Kind::Button && target == Target::Paper)
            continue;
        paint(painter, object, row, origin);
    }
    // Drawn last so that object backgrounds do not cover them. The names must match exactly, so
    // group bands such as "header.1" get no grid lines.
    if (d->gridLinesFor(target) && (band == u"header" || band == u"detail"))
        d->drawGridLines(painter, band, row, origin, height);
}

QColor ObjectPainter::runtimeColor(const QVariant& value) {
    if (value.isNull())
        return {};
    bool ok = false;
    // Text must parse as a whole number after trimming. Other values go through toLong, where -1
    // stands for "no number" and is rejected below together with real negatives.
    const qint64 n = ExpressionValue::kindOf(value) == ExpressionValue::Kind::Text
                         ? value.toString().trimmed().toLongLong(&ok)
                         : ExpressionValue::toLong(value).value_or(-1);
    if (ExpressionValue::kindOf(value) != ExpressionValue::Kind::Text)
        ok = n >= 0;
    if (!ok || n < 0)
        return {};
    // The run-time's system colours and "transparent" carry bits above the 24 of rgb().
    switch (n) {
        case 1073741824:
            return QColor(0, 0, 0);
        case 1090519039:
            return QColor(255, 255, 255);
        case 67108864:
        case 79741120:
            return QColor(240, 240, 240);
        case 276856960:
            return QColor(171, 171, 171);
        default:
            break;
    }
    // Must come after the switch: the special numbers listed there are all above 0xFFFFFF and
    // would otherwise be turned away here.
    if (n > 0xFFFFFF)
        return {};
    // Red sits in the lowest byte, the reverse of the usual 0xRRGGBB: 255 is red, 65535 is yellow
    // and 16711680 is blue.
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

}  // namespace platform
