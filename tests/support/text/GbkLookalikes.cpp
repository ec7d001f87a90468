#include "GbkLookalikes.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include "platform/text/Gbk.h"

namespace testsupport {

QByteArray gbk(const QString& text) {
    QStringEncoder codec("GBK", QStringConverter::Flag::Stateless);
    return codec.encode(text);
}

QString gb2312LookingLikeUtf8() {
    QString found;
    for (int lead = 0xA1; lead <= 0xF7; ++lead)
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            const char bytes[] = {char(lead), char(trail)};
            const QByteArrayView pair(bytes, 2);
            QStringDecoder gb2312("GB2312", QStringConverter::Flag::Stateless);
            const QString assigned = gb2312.decode(pair);
            if (gb2312.hasError() || assigned.size() != 1 ||
                platform::isPrivateUse(assigned[0].unicode()) || !pair.isValidUtf8())
                continue;
            QStringDecoder codec("GBK", QStringConverter::Flag::Stateless);
            found += codec.decode(pair);
        }
    return found;
}

QStringList demoTextsLookingLikeUtf8() {
    QStringList found;
    const QDir demo(QStringLiteral(DEMO_DATA));
    for (const QString& name : demo.entryList({QStringLiteral("*.tsv")})) {
        QFile file(demo.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : file.readAll().split('\n'))
            for (const QByteArray& field : line.split('\t')) {
                const QString text = QString::fromUtf8(field).trimmed();
                const QByteArray bytes = gbk(text);
                if (!platform::isAscii(bytes) && QByteArrayView(bytes).isValidUtf8() &&
                    !found.contains(text))
                    found << text;
            }
    }
    return found;
}

}  // namespace testsupport
