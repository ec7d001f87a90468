#include "tableio/TabText.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include "platform/text/Gbk.h"
#include "tableio/WholeFile.h"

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
    return writeWholeFile<Status>(path, bytes);
}

TabText::Status TabText::read(const QString& path) {
    lines.clear();
    QByteArray bytes;
    if (const std::optional<Status> failed = readWholeFile<Status>(path, bytes))
        return *failed;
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
