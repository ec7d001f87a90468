#include "PictureFiles.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace shopadmin {

QStringList PictureFiles::names() {
    return {"login.BMP", "key.BMP", "Setup.JPG", "dn1.ico", "wu.jpg"};
}

bool PictureFiles::copyTo(const QString& dir, QString& error) {
    for (const QString& name : names()) {
        QFile source(QStringLiteral(":/shopadmin/pictures/") + name);
        QSaveFile target(QDir(dir).filePath(name));
        if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly) ||
            target.write(source.readAll()) != source.size() || !target.commit()) {
            error =
                QStringLiteral("cannot write %1: %2").arg(target.fileName(), target.errorString());
            return false;
        }
    }
    return true;
}

}  // namespace shopadmin
