#include "platform/sys/ProfileFile.h"

#include "platform/sys/Paths.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace platform {

namespace {

const QByteArray utf8Bom("\xEF\xBB\xBF");
const char* const gbkName = "GBK";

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

bool isValidUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    return !decoder.hasError();
}

}  // namespace

ProfileFile::ProfileFile(const QString& path) : path_(localPath(path)) {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    QByteArray raw = file.readAll();
    if (raw.startsWith(utf8Bom)) {
        bom_ = true;
        raw.remove(0, utf8Bom.size());
    }
    encoding_ = isValidUtf8(raw) ? Encoding::Utf8 : Encoding::Gbk;
    const qsizetype firstBreak = raw.indexOf('\n');
    if (firstBreak > 0 && raw.at(firstBreak - 1) == '\r') {
        lineEnd_ = "\r\n";
    }
    qsizetype start = 0;
    while (start < raw.size()) {
        const qsizetype lf = raw.indexOf('\n', start);
        if (lf < 0) {
            lines_.append({raw.mid(start), {}});
            break;
        }
        const bool crlf = lf > start && raw.at(lf - 1) == '\r';
        const qsizetype stop = crlf ? lf - 1 : lf;
        lines_.append({raw.mid(start, stop - start), crlf ? "\r\n" : "\n"});
        start = lf + 1;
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
    return unquoted(parse(decode(lines_.at(line).bytes)).value);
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
        const auto headerLine = encodeLine(QLatin1Char('[') + sectionName + QLatin1Char(']'));
        const auto keyLine = encodeLine(keyName + QLatin1Char('=') + value.trimmed());
        if (!headerLine || !keyLine) {
            return false;
        }
        insertLine(lines_.size(), *headerLine);
        insertLine(lines_.size(), *keyLine);
        return true;
    }
    const qsizetype line = findKey(header, keyName);
    const QString spelling = line < 0 ? keyName : parse(decode(lines_.at(line).bytes)).name;
    const auto keyLine = encodeLine(spelling + QLatin1Char('=') + value.trimmed());
    if (!keyLine) {
        return false;
    }
    if (line >= 0) {
        lines_[line].bytes = *keyLine;
    } else {
        insertLine(lastKeyOrHeader(header) + 1, *keyLine);
    }
    return true;
}

bool ProfileFile::save(std::optional<QFileDevice::Permissions> permissions) const {
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    if (permissions && !file.setPermissions(*permissions)) {
        file.cancelWriting();
        return false;
    }
    if (bom_) {
        file.write(utf8Bom);
    }
    for (const Line& line : lines_) {
        file.write(line.bytes);
        file.write(line.end);
    }
    return file.commit();
}

QString ProfileFile::decode(const QByteArray& bytes) const {
    if (encoding_ == Encoding::Utf8) {
        return QString::fromUtf8(bytes);
    }
    QStringDecoder decoder(gbkName);
    return decoder(bytes);
}

// The bytes of a new line, or nothing when the text cannot be written in the file's encoding.
std::optional<QByteArray> ProfileFile::encodeLine(const QString& text) const {
    if (encoding_ == Encoding::Utf8) {
        return text.toUtf8();
    }
    QStringEncoder encoder(gbkName);
    const QByteArray bytes = encoder(text);
    if (encoder.hasError()) {
        return std::nullopt;
    }
    return bytes;
}

qsizetype ProfileFile::findSection(const QString& section) const {
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const Entry entry = parse(decode(lines_.at(i).bytes));
        if (entry.kind == Entry::Kind::Section && sameName(entry.name, section)) {
            return i;
        }
    }
    return -1;
}

qsizetype ProfileFile::findKey(qsizetype header, const QString& key) const {
    for (qsizetype i = header + 1; i < lines_.size(); ++i) {
        const Entry entry = parse(decode(lines_.at(i).bytes));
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
        const Entry entry = parse(decode(lines_.at(i).bytes));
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
void ProfileFile::insertLine(qsizetype at, const QByteArray& bytes) {
    if (at > 0 && lines_.at(at - 1).end.isEmpty()) {
        lines_[at - 1].end = lineEnd_;
    }
    lines_.insert(at, {bytes, lineEnd_});
}

}  // namespace platform
