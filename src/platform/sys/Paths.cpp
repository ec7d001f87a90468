#include "platform/sys/Paths.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

QString localPath(const QString& path) {
    QString result = path;
    result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return result;
}

QString joinPath(const QString& dir, const QString& name) {
    QString head = localPath(dir);
    QString tail = localPath(name);
    if (head.isEmpty()) {
        return tail;
    }
    while (head.endsWith(QLatin1Char('/'))) {
        head.chop(1);
    }
    while (tail.startsWith(QLatin1Char('/'))) {
        tail.remove(0, 1);
    }
    return head + QLatin1Char('/') + tail;
}

QString currentDirectory() {
    return QDir::currentPath();
}

bool setCurrentDirectory(const QString& dir) {
    return QDir::setCurrent(localPath(dir));
}

bool fileExists(const QString& path) {
    return QFileInfo(localPath(path)).isFile();
}

}  // namespace platform
