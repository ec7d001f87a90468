#pragma once

#include <QVariant>

namespace platform {

// The value handed to the driver for a parameter: a platform::Decimal as its exact text (both
// engines convert it to their NUMERIC), everything else unchanged.
QVariant bindValue(const QVariant& value);

}  // namespace platform
