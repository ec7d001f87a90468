/*
 * Keeps text values under lower-cased paths, so every lookup must lower its path first.
 */
#include "platform/dw/PropertyMap.h"

namespace platform {

std::optional<QString> PropertyMap::value(const QString& path) const {
    const auto found = entries_.constFind(path.toLower());
    if (found == entries_.constEnd())
        return std::nullopt;
    return found->value;
}

// The fallback stands in only for an absent path; an empty text that was set is returned.
QString PropertyMap::value(const QString& path, const QString& fallback) const {
    return value(path).value_or(fallback);
}

void PropertyMap::set(const QString& path, const QString& value) {
    const QString key = path.toLower();
    auto found = entries_.find(key);
    // After "Font.Face", setting "font.face" replaces the value only, so paths() still gives
    // "Font.Face".
    if (found == entries_.end())
        entries_.insert(key, Entry{path, value});
    else
        found->value = value;
}

bool PropertyMap::contains(const QString& path) const {
    return entries_.contains(path.toLower());
}

QList<QString> PropertyMap::paths() const {
    QList<QString> result;
    result.reserve(entries_.size());
    for (const Entry& entry : entries_)
        result.append(entry.path);
    return result;
}

}  // namespace platform
