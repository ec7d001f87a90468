#include "tableio/TabText.h"

#include <QStringDecoder>

#include <optional>

#include "tableio/TabTextWriter.h"
#include "tableio/WholeFile.h"

namespace tableio {

namespace {

bool isAscii(const QByteArray& bytes) {
    for (char c : bytes)
        if (quint8(c) >= 0x80)
            return false;
    return true;
}

std::optional<QString> decodedAs(const char* encoding, QByteArrayView bytes) {
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// The file's text: UTF-8 when it says so by its byte-order mark or reads as UTF-8 throughout,
// otherwise GBK, the encoding the program writes.
std::optional<QString> decoded(const QByteArray& bytes) {
    static const QByteArray utf8Mark("\xEF\xBB\xBF");
    if (bytes.startsWith(utf8Mark))
        return decodedAs("UTF-8", QByteArrayView(bytes).sliced(utf8Mark.size()));
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    if (std::optional<QString> utf8 = decodedAs("UTF-8", bytes))
        return utf8;
    return decodedAs("GBK", bytes);
}

}  // namespace

TabText::Status TabText::write(const QString& path) const {
    TabTextWriter out;
    for (const QStringList& line : lines) {
        for (const QString& value : line)
            out.field(value);
        out.endLine();
    }
    return out.write(path);
}

TabText::Status TabText::read(const QString& path) {
    lines.clear();
    QByteArray bytes;
    if (const std::optional<Status> failed = readWholeFile<Status>(path, bytes))
        return *failed;
    if (bytes.contains('\0'))
        return Status::NotText;
    const std::optional<QString> text = decoded(bytes);
    if (!text)
        return Status::NotText;
    const QStringView all(*text);
    for (qsizetype start = 0; start < all.size();) {
        qsizetype end = start;
        while (end < all.size() && all[end] != u'\r' && all[end] != u'\n')
            ++end;
        if (end > start)
            lines << all.sliced(start, end - start).toString().split(QLatin1Char('\t'));
        const bool crLf = all.sliced(end).startsWith(u"\r\n");
        start = end + (crLf ? 2 : 1);
    }
    return Status::Ok;
}

}  // namespace tableio
