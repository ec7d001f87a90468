#pragma once

#include <QString>

#include "platform/dw/DataWindowDefinition.h"

namespace benchshop {

// Every part's ten columns, as the parts windows read them.
extern const QString partsSelect;
// A grid over partsSelect that updates pjb by its code.
platform::DataWindowDefinition partsDefinition();

}  // namespace benchshop
