#include "platform/dw/view/ColumnResizer.h"

#include <QList>
#include <QString>

#include <cmath>

#include "platform/display/Units.h"
#include "platform/dw/DataWindow.h"
#include "platform/dw/print/ObjectPainter.h"
#include "platform/dw/print/ReportUnits.h"

namespace platform {

namespace {

// How close to a heading's right edge a press starts resizing.
const qreal margin = 3;

}  // namespace

ColumnResizer::ColumnResizer(DataWindow& dataWindow, const ObjectPainter& painter)
    : dataWindow_(dataWindow), painter_(painter) {}

int ColumnResizer::headingAt(int x) const {
    const DataWindowDefinition& definition = dataWindow_.definition();
    if (definition.style != u"grid")
        return -1;
    for (int i = 0; i < definition.objects.size(); ++i) {
        const DrawObject& object = definition.objects[i];
        if (object.band == u"header" && object.kind == DrawObject::Kind::Text &&
            !object.name.isEmpty() && std::abs(painter_.rect(object).right() - x) <= margin)
            return i;
    }
    return -1;
}

void ColumnResizer::begin(int heading, int x) {
    heading_ = heading;
    startX_ = x;
}

void ColumnResizer::finish(int x) {
    const DataWindowDefinition& definition = dataWindow_.definition();
    const QRectF heading = painter_.rect(definition.objects[heading_]);
    heading_ = -1;
    const int delta = std::max(4, static_cast<int>(heading.width()) + x - startX_) -
                      static_cast<int>(heading.width());
    if (delta == 0)
        return;
    const int unitDelta = ReportUnits(definition).runtime() ? pixelsToUnitsX(delta) : delta;
    QList<std::pair<QString, QString>> changes;
    for (const DrawObject& object : definition.objects) {
        if (object.name.isEmpty())
            continue;
        const QRectF r = painter_.rect(object);
        const QString property = r.left() >= heading.right() - 0.5 ? QStringLiteral("x")
                                 : std::abs(r.left() - heading.left()) < 0.5 &&
                                         std::abs(r.right() - heading.right()) < 0.5
                                     ? QStringLiteral("width")
                                     : QString();
        if (property.isEmpty())
            continue;
        const int now = object.properties.value(property, QStringLiteral("0")).toInt();
        changes.append({object.name + u'.' + property, QString::number(now + unitDelta)});
    }
    for (const auto& [path, value] : changes)
        dataWindow_.setProperty(path, value);
}

}  // namespace platform
