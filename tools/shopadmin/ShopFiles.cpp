#include "ShopFiles.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace shopadmin {

QStringList ShopFiles::names() {
    return {"login.BMP", "key.BMP", "Setup.JPG", "dn1.ico", "wu.jpg", "pc.html"};
}

bool ShopFiles::copyTo(const QString& dir, QString& error) {
    for (const QString& name : names()) {
        QFile source(QStringLiteral(":/shopadmin/files/") + name);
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
