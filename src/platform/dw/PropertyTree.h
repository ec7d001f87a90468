#pragma once

#include <QString>

#include <optional>

#include "platform/dw/DataWindowDefinition.h"

namespace platform {

// The run-time's property paths over a DataWindow's definition: "DataWindow.Print.Preview",
// "DataWindow.Detail.Color", "t_1.Text", "p_1.Filename", "pjmc.Protect", "pjmc.TabSequence".
// Names are compared without regard to case; values are text, taken literally.
class PropertyTree {
  public:
    explicit PropertyTree(DataWindowDefinition& definition) : definition_(definition) {}

    // Sets the run-time's defaults of the DataWindow properties the definition leaves out
    // (Print.Preview "no", Print.Copies "0", Print.Collate "yes", ...).
    static void addDefaults(DataWindowDefinition& definition);

    // The value; nullopt when the object does not exist, "?" when it exists but the property
    // has no value.
    std::optional<QString> get(const QString& path) const;
    // False when the object does not exist or the property cannot be set.
    bool set(const QString& path, const QString& value);

    // The run-time's Describe of one or more blank-separated paths: one line per path, "!" for
    // an unknown object or property, "?" for a property without value.
    QString describe(const QString& request) const;
    // The run-time's Modify: blank-separated path=value assignments, the value bare or in quotes
    // with ~ escapes. An empty text on success, otherwise the error.
    QString modify(const QString& request);

  private:
    std::optional<QString> columnAttribute(const ColumnDefinition& column,
                                           const QString& property) const;
    bool setColumnAttribute(ColumnDefinition& column, const QString& property,
                            const QString& value);
    PropertyMap* columnProperties(int columnIndex);

    DataWindowDefinition& definition_;
};

}  // namespace platform
