#include "tableio/TabText.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>

#include "platform/text/Gbk.h"

namespace tableio {

TabText::Status TabText::write(const QString& path) const {
    static const QRegularExpression breaks(QStringLiteral("[\\t\\r\\n]"));
    QByteArray bytes;
    for (const QStringList& line : lines) {
        QStringList fields;
        for (const QString& value : line)
            fields << QString(value).replace(breaks, QStringLiteral(" "));
        bytes += platform::gbkBytes(fields.join(QLatin1Char('\t'))) + "\r\n";
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Status::CannotOpen;
    file.write(bytes);
    return file.commit() ? Status::Ok : Status::CannotWrite;
}

TabText::Status TabText::read(const QString& path) {
    lines.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Status::CannotOpen;
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return Status::Empty;
    if (bytes.contains('\0'))
        return Status::NotText;
    QStringDecoder gbk("GBK");
    const QString text = gbk.decode(bytes);
    if (gbk.hasError())
        return Status::NotText;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.isEmpty())
            lines << line.split(QLatin1Char('\t'));
    }
    return Status::Ok;
}

}  // namespace tableio
