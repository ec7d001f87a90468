#include "platform/dw/print/HiddenGridColumns.h"

#include <algorithm>
#include <limits>

#include "platform/dw/print/ObjectStyle.h"

namespace platform {

namespace {

// Half a pixel of slack, as the designed places are rounded units.
const qreal slack = 0.5;

bool isZero(const std::optional<QString>& visible) {
    return visible && !visible->contains(QStringLiteral("~t")) && visible->trimmed() == u"0";
}

bool isHiddenColumn(const DataWindowDefinition& definition, const DrawObject& object) {
    if (object.kind != DrawObject::Kind::Column || object.band != u"detail")
        return false;
    if (object.properties.contains(QStringLiteral("visible")))
        return isZero(object.properties.value(QStringLiteral("visible")));
    const int column =
        definition.columnIndex(object.properties.value(QStringLiteral("column"), object.name));
    return column > 0 &&
           isZero(definition.columns[column - 1].properties.value(QStringLiteral("visible")));
}

}  // namespace

HiddenGridColumns::HiddenGridColumns(const DataWindowDefinition& definition) {
    if (definition.style != u"grid")
        return;
    QList<QRectF> details;
    QList<QRectF> hidden;
    for (const DrawObject& object : definition.objects) {
        if (object.band != u"detail" || object.kind == DrawObject::Kind::Line)
            continue;
        const QRectF rect = ObjectStyle::of(definition, object).rect;
        details.append(rect);
        if (isHiddenColumn(definition, object))
            hidden.append(rect);
    }
    for (const QRectF& column : hidden) {
        qreal next = std::numeric_limits<qreal>::max();
        for (const QRectF& other : details) {
            if (other.left() >= column.right() - slack)
                next = std::min(next, other.left());
        }
        rooms_.append(
            {column.left(), next == std::numeric_limits<qreal>::max() ? column.right() : next});
    }
}

qreal HiddenGridColumns::shift(const QRectF& rect) const {
    qreal moved = 0;
    for (const Room& room : rooms_) {
        if (room.right <= rect.left() + slack)
            moved += room.right - room.left;
    }
    return moved;
}

bool HiddenGridColumns::hides(const DrawObject& object, const QRectF& rect) const {
    if (object.band == u"detail")
        return false;
    return std::any_of(rooms_.begin(), rooms_.end(), [&](const Room& room) {
        return rect.left() >= room.left - slack && rect.right() <= room.right + slack;
    });
}

}  // namespace platform
