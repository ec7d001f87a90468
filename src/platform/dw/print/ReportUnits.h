#pragma once

#include "platform/dw/DataWindowDefinition.h"

namespace platform {

// The unit of a definition's positions and sizes, turned into 96-dpi pixels once for screen and
// paper. A definition gives its unit in the DataWindow property "units": "pixels" (the default)
// or "runtime" (the run-time's units, converted as platform/display/Units.h converts them).
class ReportUnits {
  public:
    explicit ReportUnits(const DataWindowDefinition& definition);

    bool runtime() const { return runtime_; }
    // Horizontal and vertical lengths (or positions) in pixels.
    qreal x(qreal value) const;
    qreal y(qreal value) const;
    // A property of `properties` read as a horizontal or vertical length; `fallback` (in the
    // definition's unit) when it is missing or not a number.
    qreal x(const PropertyMap& properties, const QString& path, qreal fallback = 0) const;
    qreal y(const PropertyMap& properties, const QString& path, qreal fallback = 0) const;

    // Height of a band ("detail", "header.1", "trailer.1", ...) from the definition's
    // properties ("detail.height"); 0 when it gives none.
    qreal bandHeight(const PropertyMap& properties, const QString& band) const;

  private:
    bool runtime_ = false;
};

}  // namespace platform
