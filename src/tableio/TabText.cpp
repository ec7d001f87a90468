#include "tableio/TabText.h"

#include <QStringDecoder>
#include <QVarLengthArray>

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>

#include "platform/text/Gbk.h"
#include "tableio/ByteBreaks.h"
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

// Tabs and line breaks are read byte by byte when the file is ASCII, or not UTF-8 and so GBK.
bool readsByBytes(const QByteArray& bytes) {
    return !bytes.startsWith(utf8Mark) &&
           (platform::isAscii(bytes) || !QByteArrayView(bytes).isValidUtf8());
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

bool isBreak(char16_t c) {
    return c == u'\t' || c == u'\r' || c == u'\n';
}

// The first tab, CR or LF from `at` on, or `end`.
const char16_t* fieldEnd(const char16_t* at, const char16_t* end) {
    for (std::uint64_t four; end - at >= 4; at += 4) {
        std::memcpy(&four, at, sizeof four);
        if (anyBelowCr(four))
            break;
    }
    // Tab, LF and CR are all below 0x0E: one comparison passes most characters.
    while (at < end && (*at > u'\r' || !isBreak(*at)))
        ++at;
    return at;
}

// The fields of UTF-16 text, in place.
template <typename Field>
struct TextFields {
    const char16_t* end(const char16_t* at, const char16_t* stop) const {
        return fieldEnd(at, stop);
    }
    template <typename Line>
    bool add(const char16_t* from, const char16_t* to, Line& line) const {
        line.append(Field(QStringView(from, to)));
        return true;
    }
};

// The fields of GBK bytes: an ASCII field in place, any other decoded at `out`; false for one
// the fast decoding cannot read.
struct ByteFields {
    ByteBreaks breaks;
    QChar* out = nullptr;
    bool ascii = true;

    const char* end(const char* at, const char*) { return breaks.next(at, ascii); }
    template <typename Line>
    bool add(const char* from, const char* to, Line& line) {
        if (ascii) {
            line.append(QLatin1StringView(from, to));
            return true;
        }
        QChar* const begin = out;
        out = platform::readGbk(begin, QByteArrayView(from, to));
        if (!out)
            return false;
        line.append(QStringView(begin, out));
        return true;
    }
};

// Splits `units` into lines of `fields`; a field that cannot be added stops the split there and
// gives the start of its line.
template <typename Unit, typename Field, typename Fields>
const Unit* split(const Unit* at, const Unit* const end, Fields& fields,
                  const std::function<void(std::span<const Field>)>& take) {
    QVarLengthArray<Field, 32> line;
    const Unit* lineStart = at;
    while (at < end) {
        const Unit* const start = at;
        at = fields.end(at, end);
        const bool lineEnds = at == end || *at != '\t';
        if ((!lineEnds || at > start || !line.isEmpty()) && !fields.add(start, at, line))
            return lineStart;
        if (at < end)
            ++at;
        if (!lineEnds)
            continue;
        if (at < end && at[-1] == '\r' && *at == '\n')
            ++at;
        if (!line.isEmpty())
            take(std::span<const Field>(line.data(), size_t(line.size())));
        line.clear();
        lineStart = at;
    }
    return end;
}

template <typename Field>
void splitText(QStringView text, const std::function<void(std::span<const Field>)>& take) {
    TextFields<Field> fields;
    split<char16_t, Field>(text.utf16(), text.utf16() + text.size(), fields, take);
}

// A tab or line break byte is always that character in GBK (its trail bytes start at 0x40), so
// the lines are split as bytes. An ASCII field is handed over as it lies in the file; any other
// is decoded, up to one LF at a time, each piece kept only while its lines are handed over. When
// the fast decoding cannot read a field, the codec reads the rest from its line on.
TabText::Status scanBytes(QByteArrayView bytes, const Take& take) {
    QString piece;
    ByteFields fields{ByteBreaks(bytes.begin(), bytes.end(), bytes.end())};
    for (const char* at = bytes.begin(); at < bytes.end();) {
        const auto* lf = static_cast<const char*>(std::memchr(at, '\n', size_t(bytes.end() - at)));
        const char* const next = lf ? lf + 1 : bytes.end();
        if (piece.size() < next - at)
            piece.resize(next - at);
        fields.out = piece.data();
        const char* const stopped = split<char, QAnyStringView>(at, next, fields, take);
        if (stopped != next) {
            const std::optional<QString> rest =
                decodedAs("GBK", QByteArrayView(stopped, bytes.end()));
            if (!rest)
                return TabText::Status::NotText;
            splitText<QAnyStringView>(*rest, take);
            return TabText::Status::Ok;
        }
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
    TabTextWriter out(path);
    if (const Status opened = out.open(); opened != Status::Ok)
        return opened;
    for (const Line& line : lines) {
        for (QStringView value : line)
            out.field(value);
        out.endLine();
    }
    return out.finish();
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
    splitText<QStringView>(text, [this](std::span<const QStringView> line) {
        lines.emplaceBack(line.begin(), line.end());
    });
    return Status::Ok;
}

TabText::Status TabText::scan(const QString& path, const std::function<void(Fields)>& take) {
    QByteArray bytes;
    if (const std::optional<Status> failed = load(path, bytes))
        return *failed;
    if (readsByBytes(bytes))
        return scanBytes(bytes, take);
    const std::optional<QString> text = decoded(bytes);
    if (!text)
        return Status::NotText;
    splitText<QAnyStringView>(*text, take);
    return Status::Ok;
}

}  // namespace tableio
