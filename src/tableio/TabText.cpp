#include "tableio/TabText.h"

#include <QStringDecoder>
#include <QVarLengthArray>

#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/text/Gbk.h"
#include "tableio/TabTextWriter.h"
#include "tableio/WholeFile.h"

namespace tableio {

namespace {

std::optional<QString> decodedAs(const char* encoding, QByteArrayView bytes) {
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

const QByteArray utf8Mark("\xEF\xBB\xBF");

bool isGbk(const QByteArray& bytes) {
    return !bytes.startsWith(utf8Mark) && !platform::isAscii(bytes) &&
           !QByteArrayView(bytes).isValidUtf8();
}

std::optional<QString> gbkText(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    if (const QChar* end = platform::readGbk(text.data(), bytes)) {
        text.truncate(end - text.constData());
        return text;
    }
    return decodedAs("GBK", bytes);
}

// The file's text: UTF-8 when it says so by its byte-order mark or reads as UTF-8 throughout,
// otherwise GBK, the encoding the program writes.
std::optional<QString> decoded(const QByteArray& bytes) {
    if (bytes.startsWith(utf8Mark))
        return decodedAs("UTF-8", QByteArrayView(bytes).sliced(utf8Mark.size()));
    if (platform::isAscii(bytes))
        return QString::fromLatin1(bytes);
    // A GBK file fails the UTF-8 check within its first characters, before any decoding.
    if (QByteArrayView(bytes).isValidUtf8())
        if (std::optional<QString> utf8 = decodedAs("UTF-8", bytes))
            return utf8;
    return gbkText(bytes);
}

using Take = std::function<void(TabText::Fields)>;

// Whether any of four units is below 0x0E: its borrow then reaches the unit's top bit.
bool anyBelowCr(std::uint64_t four) {
    return ((four - 0x000E000E000E000Eu) & ~four & 0x8000800080008000u) != 0;
}

// The first tab, CR or LF from `at` on, or `end`.
const QChar* fieldEnd(const QChar* at, const QChar* end) {
    for (std::uint64_t four; end - at >= 4; at += 4) {
        std::memcpy(&four, at, sizeof four);
        if (anyBelowCr(four))
            break;
    }
    // Tab, LF and CR are all below 0x0E: one comparison passes most characters.
    while (at < end && (at->unicode() > u'\r' || (*at != u'\t' && *at != u'\r' && *at != u'\n')))
        ++at;
    return at;
}

void split(QStringView text, const Take& take) {
    const QChar* const end = text.end();
    QVarLengthArray<QStringView, 32> line;
    for (const QChar* at = text.begin(); at < end;) {
        const QChar* field = at;
        at = fieldEnd(at, end);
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
            take(TabText::Fields(line.data(), size_t(line.size())));
        line.clear();
    }
}

// A tab or line break byte is always that character in GBK (its trail bytes start at 0x40), so
// the text is decoded up to one LF at a time, each piece kept only while its lines are handed
// over.
TabText::Status scanGbk(QByteArrayView bytes, const Take& take) {
    QString piece;
    for (const char* at = bytes.begin(); at < bytes.end();) {
        const auto* lf = static_cast<const char*>(std::memchr(at, '\n', size_t(bytes.end() - at)));
        const char* const next = lf ? lf + 1 : bytes.end();
        if (piece.size() < next - at)
            piece.resize(next - at);
        const QChar* const end = platform::readGbk(piece.data(), QByteArrayView(at, next));
        if (!end) {
            const std::optional<QString> rest = decodedAs("GBK", QByteArrayView(at, bytes.end()));
            if (!rest)
                return TabText::Status::NotText;
            split(*rest, take);
            return TabText::Status::Ok;
        }
        split(QStringView(piece.constData(), end), take);
        at = next;
    }
    return TabText::Status::Ok;
}

// The file's bytes; the failure when it cannot be read or holds NUL bytes.
std::optional<TabText::Status> load(const QString& path, QByteArray& bytes) {
    if (const std::optional<TabText::Status> failed = readWholeFile<TabText::Status>(path, bytes))
        return failed;
    if (bytes.contains('\0'))
        return TabText::Status::NotText;
    return std::nullopt;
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

TabText::Status TabText::read(const QString& path) {
    lines.clear();
    text.clear();
    QByteArray bytes;
    if (const std::optional<Status> failed = load(path, bytes))
        return *failed;
    std::optional<QString> all = decoded(bytes);
    if (!all)
        return Status::NotText;
    text = std::move(*all);
    split(text, [this](Fields line) { lines.emplaceBack(line.begin(), line.end()); });
    return Status::Ok;
}

TabText::Status TabText::scan(const QString& path, const std::function<void(Fields)>& take) {
    QByteArray bytes;
    if (const std::optional<Status> failed = load(path, bytes))
        return *failed;
    if (isGbk(bytes))
        return scanGbk(bytes, take);
    const std::optional<QString> text = decoded(bytes);
    if (!text)
        return Status::NotText;
    split(*text, take);
    return Status::Ok;
}

}  // namespace tableio
