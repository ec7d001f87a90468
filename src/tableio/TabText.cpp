#include "tableio/TabText.h"

#include <QVarLengthArray>

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <utility>

#include "platform/text/Gbk.h"
#include "platform/text/TextEncoding.h"
#include "tableio/ByteBreaks.h"
#include "tableio/SpreadsheetQuotes.h"
#include "tableio/TabTextWriter.h"
#include "tableio/WholeFile.h"

namespace tableio {

namespace {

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

// The fields of UTF-16 text, in place; those a spreadsheet quoted without their quotes.
template <typename Field>
struct TextFields {
    bool spreadsheetQuotes = false;
    // The value of the quoted field end() found, taken by the add() that follows.
    std::optional<QStringView> quoted;

    char16_t* end(char16_t* at, char16_t* stop) {
        if (spreadsheetQuotes && at < stop && *at == u'"')
            if (const std::optional<Unquoted> field = unquotedField(at, stop)) {
                quoted = field->value;
                return field->end;
            }
        return at + (fieldEnd(at, stop) - at);
    }
    template <typename Line>
    bool add(const char16_t* from, const char16_t* to, Line& line) {
        line.append(Field(quoted ? *std::exchange(quoted, std::nullopt) : QStringView(from, to)));
        return true;
    }
};

// The fields of GBK bytes: an ASCII field in place, any other decoded at `out`; false for one
// the fast decoding cannot read or that starts with a quote.
struct ByteFields {
    ByteBreaks breaks;
    QChar* out = nullptr;
    bool ascii = true;

    const char* end(const char* at, const char*) { return breaks.next(at, ascii); }
    template <typename Line>
    bool add(const char* from, const char* to, Line& line) {
        if (from < to && *from == '"')
            return false;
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
Unit* split(Unit* at, Unit* const end, Fields& fields,
            const std::function<void(std::span<const Field>)>& take) {
    QVarLengthArray<Field, 32> line;
    Unit* lineStart = at;
    while (at < end) {
        Unit* const start = at;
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

// Splits `text`, unquoting in place the fields a spreadsheet quoted.
template <typename Field>
void splitText(QString& text, const std::function<void(std::span<const Field>)>& take) {
    auto* const begin = reinterpret_cast<char16_t*>(text.data());
    auto* const end = begin + text.size();
    TextFields<Field> fields{quotesAsASpreadsheet(begin, end), std::nullopt};
    split<char16_t, Field>(begin, end, fields, take);
}

// A tab, line break or quote byte is always that character in GBK (its trail bytes start at
// 0x40), so the lines are split as bytes. An ASCII field is handed over as it lies in the file;
// any other is decoded, up to one LF at a time, each piece kept only while its lines are handed
// over. When the fast decoding cannot read a field, or a field may be quoted, the codec reads
// the rest from its line on.
TabText::Status scanBytes(QByteArrayView bytes, const Take& take) {
    QString piece;
    ByteFields fields{ByteBreaks(bytes.begin(), bytes.end(), bytes.end())};
    for (const char* at = bytes.begin(); at < bytes.end();) {
        const auto* lf = static_cast<const char*>(std::memchr(at, '\n', size_t(bytes.end() - at)));
        const char* const next = lf ? lf + 1 : bytes.end();
        if (piece.size() < next - at)
            piece.resize(next - at);
        fields.out = piece.data();
        const char* const stopped = split<const char, QAnyStringView>(at, next, fields, take);
        if (stopped != next) {
            std::optional<QString> rest =
                platform::strictFromGbk(QByteArrayView(stopped, bytes.end()));
            if (!rest)
                return TabText::Status::NotText;
            splitText<QAnyStringView>(*rest, take);
            return TabText::Status::Ok;
        }
        at = next;
    }
    return TabText::Status::Ok;
}

// The file's bytes and their form; the failure when it cannot be read or holds NUL bytes.
std::optional<TabText::Status> load(const QString& path, QByteArray& bytes,
                                    platform::TextForm& form) {
    if (const std::optional<TabText::Status> failed = readWholeFile<TabText::Status>(path, bytes))
        return failed;
    form = platform::textForm(bytes);
    const bool utf16 = form.encoding == platform::TextEncoding::Utf16LE ||
                       form.encoding == platform::TextEncoding::Utf16BE;
    if (!utf16 && bytes.contains('\0'))
        return TabText::Status::NotText;
    return std::nullopt;
}

// The text of the file's bytes, which holds no NUL character.
std::optional<QString> decoded(const QByteArray& bytes, const platform::TextForm& form) {
    std::optional<QString> text = platform::decodedText(bytes, form);
    if (text && text->contains(QChar()))
        return std::nullopt;
    return text;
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
    platform::TextForm form;
    if (const std::optional<Status> failed = load(path, bytes, form))
        return *failed;
    std::optional<QString> all = decoded(bytes, form);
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
    platform::TextForm form;
    if (const std::optional<Status> failed = load(path, bytes, form))
        return *failed;
    if (form.encoding == platform::TextEncoding::Gbk)
        return scanBytes(bytes, take);
    std::optional<QString> text = decoded(bytes, form);
    if (!text)
        return Status::NotText;
    splitText<QAnyStringView>(*text, take);
    return Status::Ok;
}

}  // namespace tableio
