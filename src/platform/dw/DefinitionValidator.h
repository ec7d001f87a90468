#pragma once

#include <QString>

#include "platform/dw/DataWindowDefinition.h"

namespace platform {

// The checks of a loaded definition that span fields: names unique and known, keys and update
// table agreeing, arguments declared, bands existing, expressions well formed.
class DefinitionValidator {
  public:
    // Throws DefinitionError at the first fault.
    static void check(const DataWindowDefinition& definition);
    // "header", "detail", "summary" or "footer".
    static bool isTopBand(const QString& band);
};

}  // namespace platform
