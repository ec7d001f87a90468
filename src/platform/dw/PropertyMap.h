#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace platform {

// Text properties by dotted path ("font.face", "print.preview"), names compared without regard
// to case, kept in the spelling first given. Values are taken literally.
class PropertyMap {
  public:
    std::optional<QString> value(const QString& path) const;
    QString value(const QString& path, const QString& fallback) const;
    void set(const QString& path, const QString& value);
    bool contains(const QString& path) const;
    // The paths in alphabetical order of their lower-case form.
    QList<QString> paths() const;
    bool isEmpty() const { return entries_.isEmpty(); }

  private:
    struct Entry {
        QString path;
        QString value;
    };
    QMap<QString, Entry> entries_;
};

}  // namespace platform
