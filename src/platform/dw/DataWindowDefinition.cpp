#include "platform/dw/DataWindowDefinition.h"

namespace platform {

int DataWindowDefinition::columnIndex(const QString& name) const {
    return columnNumbers_.value(name.toLower(), 0);
}

int DataWindowDefinition::objectIndex(const QString& name) const {
    return objectNumbers_.value(name.toLower(), -1);
}

void DataWindowDefinition::index() {
    columnNumbers_.clear();
    objectNumbers_.clear();
    for (int i = 0; i < columns.size(); ++i)
        columnNumbers_.insert(columns[i].name.toLower(), i + 1);
    for (int i = 0; i < objects.size(); ++i) {
        QString name = objects[i].name;
        // An unnamed column object goes by its column's name, as in the run-time.
        if (name.isEmpty() && objects[i].kind == DrawObject::Kind::Column)
            name = objects[i].properties.value(QStringLiteral("column"), {});
        if (!name.isEmpty() && !objectNumbers_.contains(name.toLower()))
            objectNumbers_.insert(name.toLower(), i);
    }
}

}  // namespace platform
