#include "ShopFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace shopadmin {

QStringList ShopFiles::names() {
    QStringList names{"login.BMP", "key.BMP",   "Setup.JPG", "dn1.ico",
                      "wu.jpg",    "sound.JPG", "pc.html",   "sound/rmb.wav"};
    for (const QChar character : QStringLiteral("零壹贰叁肆伍陆柒捌玖拾佰仟万亿圆角分整"))
        names.append(QStringLiteral("sound/") + character + QStringLiteral(".wav"));
    names.append(QStringLiteral("zbd.txt"));
    return names;
}

bool ShopFiles::isShopsOwn(const QString& name) {
    return name == u"zbd.txt";
}

bool ShopFiles::copyTo(const QString& dir, QString& error) {
    for (const QString& name : names()) {
        if (!QDir(dir).mkpath(QFileInfo(name).path())) {
            error = QStringLiteral("cannot make the folder of %1 in %2").arg(name, dir);
            return false;
        }
        QFile source(QStringLiteral(":/shopadmin/files/") + name);
        QSaveFile target(QDir(dir).filePath(name));
        if (isShopsOwn(name) && QFile::exists(target.fileName()))
            continue;
        if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly) ||
            target.write(source.readAll()) != source.size() || !target.commit()) {
            error =
                QStringLiteral("cannot write %1: %2").arg(target.fileName(), target.errorString());
            return false;
        }
    }
    return true;
}

int ShopFiles::write(const QString& dir, QTextStream& out, QTextStream& err) {
    const QString path = QDir(dir).absolutePath();
    QString error;
    if (!QDir().mkpath(path)) {
        error = QStringLiteral("cannot make the folder %1").arg(path);
    }
    if (!error.isEmpty() || !copyTo(path, error)) {
        err << "shopadmin: " << error << "\n";
        return 1;
    }
    out << "Wrote the program's files into " << path << ": " << names().join(' ') << "\n"
        << "The terminal also needs pb.ini and dbparm.ini, copied from another terminal of the "
           "shop.\n";
    return 0;
}

}  // namespace shopadmin
