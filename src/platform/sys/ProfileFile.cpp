#include "platform/sys/ProfileFile.h"

#include "platform/sys/Paths.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include "platform/text/Gbk.h"
#include "platform/text/TextEncoding.h"

namespace platform {

namespace {

struct Entry {
    enum class Kind { Other, Section, Key };
    Kind kind = Kind::Other;
    QString name;
    QString value;
};

// One line as the profile functions see it: a section header, a key or anything else (blank
// lines, comments, stray text), which is kept but never matched.
Entry parse(const QString& line) {
    const QString text = line.trimmed();
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        if (close < 0) {
            return {};
        }
        return {Entry::Kind::Section, text.mid(1, close - 1).trimmed(), {}};
    }
    if (text.startsWith(QLatin1Char(';'))) {
        return {};
    }
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    if (equals < 0) {
        return {};
    }
    return {Entry::Kind::Key, text.left(equals).trimmed(), text.mid(equals + 1).trimmed()};
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The profile reader drops one pair of quotes that encloses the whole value.
QString unquoted(const QString& value) {
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front()) {
        return value.mid(1, value.size() - 2);
    }
    return value;
}

bool hasLineBreak(const QString& text) {
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// Hands each line of `all` to `take` with its end: CR LF, LF, or nothing on the last line.
template <typename Text, typename Take>
void forEachLine(const Text& all, const Take& take) {
    using Unit = typename Text::value_type;
    qsizetype start = 0;
    while (start < all.size()) {
        const qsizetype lf = all.indexOf(Unit(u'\n'), start);
        if (lf < 0) {
            take(all.mid(start), QByteArray());
            break;
        }
        const bool crlf = lf > start && all.at(lf - 1) == Unit(u'\r');
        take(all.mid(start, (crlf ? lf - 1 : lf) - start), QByteArray(crlf ? "\r\n" : "\n"));
        start = lf + 1;
    }
}

std::optional<QByteArray> gbkLine(const QString& text) {
    if (!gbkHolds(text)) {
        return std::nullopt;
    }
    return gbkBytes(text);
}

// The text of a file in another encoding than GBK; broken bytes read as the replacement
// character, which GBK cannot hold, so such a line is never written back.
QString decodedFile(QByteArrayView raw, const TextForm& form) {
    QStringConverter::Encoding encoding = QStringConverter::Utf8;
    if (form.encoding == TextEncoding::Utf16LE) {
        encoding = QStringConverter::Utf16LE;
    } else if (form.encoding == TextEncoding::Utf16BE) {
        encoding = QStringConverter::Utf16BE;
    }
    QStringDecoder decoder(encoding);
    return decoder.decode(raw.sliced(form.markSize));
}

}  // namespace

ProfileFile::ProfileFile(const QString& path) : path_(localPath(path)) {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    const QByteArray raw = file.readAll();
    const TextForm form = textForm(raw);
    if (form.encoding == TextEncoding::Gbk) {
        forEachLine(raw, [this](const QByteArray& bytes, const QByteArray& end) {
            lines_.append({fromGbk(bytes), bytes, end});
        });
    } else {
        forEachLine(decodedFile(raw, form), [this](const QString& text, const QByteArray& end) {
            lines_.append({text, gbkLine(text), end});
        });
    }
    for (const Line& line : lines_) {
        if (!line.end.isEmpty()) {
            lineEnd_ = line.end;
            break;
        }
    }
}

std::optional<QString> ProfileFile::value(const QString& section, const QString& key) const {
    const qsizetype header = findSection(section.trimmed());
    if (header < 0) {
        return std::nullopt;
    }
    const qsizetype line = findKey(header, key.trimmed());
    if (line < 0) {
        return std::nullopt;
    }
    return unquoted(parse(lines_.at(line).text).value);
}

bool ProfileFile::setValue(const QString& section, const QString& key, const QString& value) {
    const QString sectionName = section.trimmed();
    const QString keyName = key.trimmed();
    if (hasLineBreak(sectionName) || hasLineBreak(keyName) || hasLineBreak(value) ||
        sectionName.contains(QLatin1Char(']')) || keyName.contains(QLatin1Char('='))) {
        return false;
    }
    const qsizetype header = findSection(sectionName);
    if (header < 0) {
        const QString headerText = QLatin1Char('[') + sectionName + QLatin1Char(']');
        const QString keyText = keyName + QLatin1Char('=') + value.trimmed();
        const auto headerLine = gbkLine(headerText);
        const auto keyLine = gbkLine(keyText);
        if (!headerLine || !keyLine) {
            return false;
        }
        insertLine(lines_.size(), headerText, *headerLine);
        insertLine(lines_.size(), keyText, *keyLine);
        return true;
    }
    const qsizetype line = findKey(header, keyName);
    const QString spelling = line < 0 ? keyName : parse(lines_.at(line).text).name;
    const QString keyText = spelling + QLatin1Char('=') + value.trimmed();
    const auto keyLine = gbkLine(keyText);
    if (!keyLine) {
        return false;
    }
    if (line >= 0) {
        lines_[line].text = keyText;
        lines_[line].bytes = *keyLine;
    } else {
        insertLine(lastKeyOrHeader(header) + 1, keyText, *keyLine);
    }
    return true;
}

bool ProfileFile::save(std::optional<QFileDevice::Permissions> permissions) const {
    for (const Line& line : lines_) {
        if (!line.bytes) {
            return false;
        }
    }
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    if (permissions && !file.setPermissions(*permissions)) {
        file.cancelWriting();
        return false;
    }
    for (const Line& line : lines_) {
        file.write(*line.bytes);
        file.write(line.end);
    }
    return file.commit();
}

qsizetype ProfileFile::findSection(const QString& section) const {
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const Entry entry = parse(lines_.at(i).text);
        if (entry.kind == Entry::Kind::Section && sameName(entry.name, section)) {
            return i;
        }
    }
    return -1;
}

qsizetype ProfileFile::findKey(qsizetype header, const QString& key) const {
    for (qsizetype i = header + 1; i < lines_.size(); ++i) {
        const Entry entry = parse(lines_.at(i).text);
        if (entry.kind == Entry::Kind::Section) {
            break;
        }
        if (entry.kind == Entry::Kind::Key && sameName(entry.name, key)) {
            return i;
        }
    }
    return -1;
}

qsizetype ProfileFile::lastKeyOrHeader(qsizetype header) const {
    qsizetype last = header;
    for (qsizetype i = header + 1; i < lines_.size(); ++i) {
        const Entry entry = parse(lines_.at(i).text);
        if (entry.kind == Entry::Kind::Section) {
            break;
        }
        if (entry.kind == Entry::Kind::Key) {
            last = i;
        }
    }
    return last;
}

// Inserts a line before `at`, ending the line before it first when it was the unterminated last.
void ProfileFile::insertLine(qsizetype at, const QString& text, const QByteArray& bytes) {
    if (at > 0 && lines_.at(at - 1).end.isEmpty()) {
        lines_[at - 1].end = lineEnd_;
    }
    lines_.insert(at, {text, bytes, lineEnd_});
}

}  // namespace platform
