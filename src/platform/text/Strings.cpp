#include "platform/text/Strings.h"

#include <QList>

#include "platform/text/Gbk.h"

namespace platform {

namespace {

// One character of a text with its place in the text and in the GBK bytes.
struct Span {
    qsizetype index;
    qsizetype units;
    qint64 firstByte;  // 0-based
    qint64 endByte;
};

QList<Span> spans(const QString& s) {
    QList<Span> result;
    qint64 byte = 0;
    for (qsizetype i = 0; i < s.size();) {
        const qsizetype units = gbkCharUnits(s, i);
        const int width = gbkCharWidth(s, i);
        result.append(Span{i, units, byte, byte + width});
        byte += width;
        i += units;
    }
    return result;
}

// An empty result of a non-null argument stays non-null.
QString notNull(QStringView text) {
    return text.isEmpty() ? QString("") : text.toString();
}

// The characters lying wholly within bytes [first, end) (0-based).
QString bytesWithin(const QString& s, qint64 first, qint64 end) {
    QString result("");
    for (const Span& span : spans(s)) {
        if (span.firstByte >= first && span.endByte <= end)
            result.append(QStringView(s).mid(span.index, span.units));
    }
    return result;
}

}  // namespace

int len(const QString& s) {
    return gbkLength(s);
}

QString left(const QString& s, int n) {
    if (s.isNull())
        return {};
    return bytesWithin(s, 0, n);
}

QString right(const QString& s, int n) {
    if (s.isNull())
        return {};
    const qint64 length = gbkLength(s);
    return n <= 0 ? QString("") : bytesWithin(s, length - n, length);
}

QString mid(const QString& s, int start, int n) {
    if (s.isNull())
        return {};
    if (start < 1 || n <= 0)
        return QString("");
    return bytesWithin(s, qint64(start) - 1, qint64(start) - 1 + n);
}

int pos(const QString& s, const QString& find, int start) {
    if (s.isNull() || find.isEmpty() || start < 1)
        return 0;
    for (const Span& span : spans(s)) {
        if (span.firstByte >= start - 1 && QStringView(s).mid(span.index).startsWith(find))
            return int(span.firstByte + 1);
    }
    return 0;
}

QString trim(const QString& s) {
    return leftTrim(rightTrim(s));
}

QString leftTrim(const QString& s) {
    if (s.isNull())
        return {};
    qsizetype first = 0;
    while (first < s.size() && s.at(first) == u' ')
        ++first;
    return notNull(QStringView(s).mid(first));
}

QString rightTrim(const QString& s) {
    if (s.isNull())
        return {};
    qsizetype end = s.size();
    while (end > 0 && s.at(end - 1) == u' ')
        --end;
    return notNull(QStringView(s).left(end));
}

bool isNull(const QString& s) {
    return s.isNull();
}

QString fill(const QString& chars, int n) {
    if (chars.isNull())
        return {};
    QString result("");
    if (chars.isEmpty())
        return result;
    const QList<Span> pattern = spans(chars);
    qint64 bytes = 0;
    for (qsizetype i = 0;; i = (i + 1) % pattern.size()) {
        const Span& span = pattern.at(i);
        bytes += span.endByte - span.firstByte;
        if (bytes > n)
            return result;
        result.append(QStringView(chars).mid(span.index, span.units));
    }
}

QString space(int n) {
    return n <= 0 ? QString("") : QString(n, u' ');
}

}  // namespace platform
