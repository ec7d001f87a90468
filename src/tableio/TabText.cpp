#include "tableio/TabText.h"

#include <QStringDecoder>
#include <QVarLengthArray>

#include <optional>

#include "platform/text/Gbk.h"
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
    // A GBK file fails the UTF-8 check within its first characters, before any decoding.
    if (QByteArrayView(bytes).isValidUtf8())
        if (std::optional<QString> utf8 = decodedAs("UTF-8", bytes))
            return utf8;
    QString text(bytes.size(), Qt::Uninitialized);
    if (const QChar* end = platform::readGbk(text.data(), bytes)) {
        text.truncate(end - text.constData());
        return text;
    }
    return decodedAs("GBK", bytes);
}

}  // namespace

TabText::Status TabText::write(const QString& path) const {
    TabTextWriter out;
    for (const Line& line : lines) {
        for (QStringView value : line)
            out.field(value);
        out.endLine();
    }
    return out.write(path);
}

TabText::Status TabText::decode(const QString& path, QString& text) {
    QByteArray bytes;
    if (const std::optional<Status> failed = readWholeFile<Status>(path, bytes))
        return *failed;
    if (bytes.contains('\0'))
        return Status::NotText;
    std::optional<QString> all = decoded(bytes);
    if (!all)
        return Status::NotText;
    text = std::move(*all);
    return Status::Ok;
}

void TabText::split(QStringView text, const std::function<void(Fields)>& take) {
    const QChar* const end = text.end();
    QVarLengthArray<QStringView, 32> line;
    for (const QChar* at = text.begin(); at < end;) {
        const QChar* field = at;
        // Tab, LF and CR are all below 0x0E: one comparison passes most characters.
        while (at < end && (at->unicode() > u'\r' || (*at != u'\t' && *at != u'\r' && *at != u'\n')))
            ++at;
        const bool lineEnds = at == end || *at != u'\t';
        if (!lineEnds || at > field || !line.isEmpty())
            line.append(QStringView(field, at));
        if (at < end)
            ++at;
        if (!lineEnds)
            continue;
        if (at < end && at[-1] == u'\r' && *at == u'\n')
            ++at;
        if (!line.isEmpty())
            take(Fields(line.data(), size_t(line.size())));
        line.clear();
    }
}

TabText::Status TabText::read(const QString& path) {
    lines.clear();
    text.clear();
    const Status status = decode(path, text);
    if (status == Status::Ok)
        split(text, [this](Fields line) { lines.emplaceBack(line.begin(), line.end()); });
    return status;
}

TabText::Status TabText::scan(const QString& path, const std::function<void(Fields)>& take) {
    QString text;
    const Status status = decode(path, text);
    if (status == Status::Ok)
        split(text, take);
    return status;
}

}  // namespace tableio
