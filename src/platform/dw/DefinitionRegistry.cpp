/*
 * Hands out definitions by name from one process-wide cache that find() and add() share under a
 * mutex. find() loads a resource the first time it is asked for and keeps it under its lower-case
 * name; failures are not kept, so the next call tries again.
 */
#include "platform/dw/DefinitionRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <mutex>

#include "platform/dw/DefinitionError.h"
#include "platform/dw/DefinitionLoader.h"

namespace platform {

namespace {

QHash<QString, std::shared_ptr<const DataWindowDefinition>>& cache() {
    static QHash<QString, std::shared_ptr<const DataWindowDefinition>> definitions;
    return definitions;
}

// Terminals simulated on threads load definitions at the same moment.
std::mutex& cacheMutex() {
    static std::mutex mutex;
    return mutex;
}

QString resourcePath(const QString& name) {
    return QStringLiteral(":/dw/%1.json").arg(name);
}

}  // namespace

std::shared_ptr<const DataWindowDefinition> DefinitionRegistry::find(const QString& name,
                                                                     QString* error) {
    const QString key = name.trimmed().toLower();
    // Held during the load as well, so threads asking for one name load it once. The mutex is not
    // recursive: loading must not call find() or add().
    const std::lock_guard lock(cacheMutex());
    if (const auto found = cache().constFind(key); found != cache().constEnd())
        return *found;
    // Resource paths are case-sensitive: "D_Kh" is tried as written, then as "d_kh".
    QString path = resourcePath(name.trimmed());
    if (!QFileInfo::exists(path))
        path = resourcePath(key);
    if (!QFileInfo::exists(path)) {
        if (error)
            *error = QStringLiteral("DataWindow object \"%1\" does not exist").arg(name);
        return nullptr;
    }
    try {
        auto definition =
            std::make_shared<const DataWindowDefinition>(DefinitionLoader::load(path));
        cache().insert(key, definition);
        return definition;
    } catch (const DefinitionError& fault) {
        if (error)
            *error = QString::fromStdString(fault.what());
        return nullptr;
    }
}

// Stored as given, without index() or a check. Pointers handed out earlier keep the replaced
// definition alive.
void DefinitionRegistry::add(const DataWindowDefinition& definition) {
    const std::lock_guard lock(cacheMutex());
    cache().insert(definition.name.toLower(),
                   std::make_shared<const DataWindowDefinition>(definition));
}

QStringList DefinitionRegistry::validateAll() {
    QStringList errors;
    for (const QString& name : compiledIn()) {
        try {
            // Goes past the cache, so an added definition cannot hide a faulty resource.
            DefinitionLoader::load(resourcePath(name));
        } catch (const DefinitionError& fault) {
            errors.append(QString::fromStdString(fault.what()));
        }
    }
    return errors;
}

QStringList DefinitionRegistry::compiledIn() {
    QStringList names;
    const QStringList files =
        QDir(QStringLiteral(":/dw")).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        names.append(QFileInfo(file).completeBaseName());
    return names;
}

}  // namespace platform
