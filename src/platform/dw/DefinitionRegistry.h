#pragma once

#include <QString>
#include <QStringList>

#include <memory>

#include "platform/dw/DataWindowDefinition.h"

namespace platform {

// The DataWindow objects by name: the definitions compiled in as the resources
// ":/dw/<name>.json" (add_dw_definitions in CMake) and those a test adds. Each is loaded once.
class DefinitionRegistry {
  public:
    // The definition `name`; nullptr when there is none or it is malformed, with the reason in
    // `error` when given.
    static std::shared_ptr<const DataWindowDefinition> find(const QString& name,
                                                            QString* error = nullptr);
    // Makes `definition` findable by its name, in place of a compiled-in one.
    static void add(const DataWindowDefinition& definition);
    // Loads every compiled-in definition: one message per malformed file, empty when all are
    // sound. A subsystem's tests call this to prove its definitions.
    static QStringList validateAll();
    // The names of the compiled-in definitions.
    static QStringList compiledIn();
};

}  // namespace platform
