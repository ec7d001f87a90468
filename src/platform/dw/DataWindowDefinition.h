#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/dw/ColumnDefinition.h"
#include "platform/dw/DrawObject.h"
#include "platform/dw/PropertyMap.h"

namespace platform {

// A DataWindow object as its JSON file defines it (DEFINITIONS.md), loaded and validated by
// DefinitionLoader. Read-only once loaded; a DataWindow copies what it lets modify() change.
struct DataWindowDefinition {
    struct Argument {
        QString name;
        // "string", "number", "decimal", "long", "date" or "datetime".
        QString type;
    };
    // What identifies a stored row in the WHERE clause of an update or delete besides the key.
    enum class WhereStyle { Key, KeyAndUpdatable, KeyAndModified };
    struct Group {
        QStringList columns;
        bool newPage = false;
        bool resetPageCount = false;
    };

    QString name;
    // The file the definition came from, for messages.
    QString file;
    // "grid", "tabular", "freeform", "group", "external", "label" or "nup".
    QString style;
    QList<ColumnDefinition> columns;
    QList<Argument> arguments;
    // The retrieve SELECT; retrieval arguments appear as :name.
    QString select;
    // Empty when the object is never saved.
    QString updateTable;
    WhereStyle whereStyle = WhereStyle::KeyAndModified;
    QString sort;
    QString filter;
    QList<Group> groups;
    QList<DrawObject> objects;
    // DataWindow-level and band properties: "color", "print.orientation", "detail.height".
    PropertyMap properties;

    // 1-based number of the column `name` (any letter case); 0 when there is none.
    int columnIndex(const QString& name) const;
    // Index in `objects` of the object `name` (any letter case); -1 when there is none.
    int objectIndex(const QString& name) const;
    // Fills the name lookups; the loader calls it once.
    void index();

  private:
    QHash<QString, int> columnNumbers_;
    QHash<QString, int> objectNumbers_;
};

}  // namespace platform
