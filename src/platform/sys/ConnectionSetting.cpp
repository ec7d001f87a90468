#include "platform/sys/ConnectionSetting.h"

#include "platform/sys/Paths.h"
#include "platform/sys/ProfileFile.h"

namespace platform {

namespace {

const QString fileName = QStringLiteral("dbparm.ini");
const QString section = QStringLiteral("connection");
const QString key = QStringLiteral("DBParm");

}  // namespace

QString connectionParameter(const QString& dir) {
    return ProfileFile(joinPath(dir, fileName)).value(section, key).value_or(QString());
}

int setConnectionParameter(const QString& dir, const QString& value) {
    ProfileFile file(joinPath(dir, fileName));
    if (!file.setValue(section, key, value) ||
        !file.save(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        return -1;
    }
    return 1;
}

}  // namespace platform
