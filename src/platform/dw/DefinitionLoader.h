#pragma once

#include <QByteArray>
#include <QString>

#include "platform/dw/DataWindowDefinition.h"

namespace platform {

// Reads and validates DataWindow definitions (the JSON format of DEFINITIONS.md). Every fault
// throws DefinitionError naming the file and the field, so a bad definition fails its
// subsystem's test instead of a window at run time.
class DefinitionLoader {
  public:
    // The definition in `json`; `file` names it in errors and its base name must equal the
    // definition's "name".
    static DataWindowDefinition parse(const QByteArray& json, const QString& file);
    // The definition in the file (or Qt resource) `path`.
    static DataWindowDefinition load(const QString& path);
};

}  // namespace platform
