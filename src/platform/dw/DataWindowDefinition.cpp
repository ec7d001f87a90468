#include "platform/dw/DataWindowDefinition.h"

namespace platform {

namespace {

// Names are kept in lower case, as callers mostly give them: those are found without the
// copy that lowering costs.
int numberOf(const QHash<QString, int>& numbers, const QString& name, int none) {
    const auto exact = numbers.constFind(name);
    if (exact != numbers.constEnd())
        return *exact;
    return numbers.value(name.toLower(), none);
}

}  // namespace

int DataWindowDefinition::columnIndex(const QString& name) const {
    return numberOf(columnNumbers_, name, 0);
}

int DataWindowDefinition::objectIndex(const QString& name) const {
    return numberOf(objectNumbers_, name, -1);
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
