#include "platform/sys/Profile.h"

#include "platform/sys/ProfileFile.h"

namespace platform {

QString profileString(const QString& file, const QString& section, const QString& key,
                      const QString& defaultValue) {
    const std::optional<QString> value = ProfileFile(file).value(section, key);
    if (value) {
        return *value;
    }
    QString fallback = defaultValue;
    while (fallback.endsWith(QLatin1Char(' '))) {
        fallback.chop(1);
    }
    return fallback;
}

int setProfileString(const QString& file, const QString& section, const QString& key,
                     const QString& value) {
    ProfileFile profile(file);
    if (!profile.setValue(section, key, value) || !profile.save()) {
        return -1;
    }
    return 1;
}

}  // namespace platform
