#include "platform/dw/print/ReportUnits.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Units.h"

namespace platform {

namespace {

std::optional<qreal> number(const PropertyMap& properties, const QString& path) {
    const std::optional<QString> text = properties.value(path);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const qreal value = text->trimmed().toDouble(&ok);
    return ok ? std::optional<qreal>(value) : std::nullopt;
}

}  // namespace

ReportUnits::ReportUnits(const DataWindowDefinition& definition)
    : runtime_(definition.properties.value(QStringLiteral("units"), {})
                   .trimmed()
                   .compare(u"runtime", Qt::CaseInsensitive) == 0) {}

qreal ReportUnits::x(qreal value) const {
    return runtime_ ? unitsToPixelsX(static_cast<int>(std::lround(value))) : value;
}

qreal ReportUnits::y(qreal value) const {
    return runtime_ ? unitsToPixelsY(static_cast<int>(std::lround(value))) : value;
}

qreal ReportUnits::x(const PropertyMap& properties, const QString& path, qreal fallback) const {
    return x(number(properties, path).value_or(fallback));
}

qreal ReportUnits::y(const PropertyMap& properties, const QString& path, qreal fallback) const {
    return y(number(properties, path).value_or(fallback));
}

qreal ReportUnits::bandHeight(const PropertyMap& properties, const QString& band) const {
    return std::max<qreal>(0, y(properties, band + QStringLiteral(".height"), 0));
}

}  // namespace platform
