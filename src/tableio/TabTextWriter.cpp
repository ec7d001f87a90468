#include "tableio/TabTextWriter.h"

#include <algorithm>
#include <charconv>

#include "platform/text/Gbk.h"
#include "tableio/WholeFile.h"

namespace tableio {

namespace {

bool isBreak(char c) {
    return c == '\t' || c == '\r' || c == '\n';
}

// GBK's trail bytes start at 0x40, so a tab or break byte is always the character itself.
char* blankBreaks(char* from, char* end) {
    std::replace_if(from, end, isBreak, ' ');
    return end;
}

}  // namespace

void TabTextWriter::reserve(qsizetype bytes) {
    const qsizetype written = end_ - bytes_.get();
    if (bytes <= limit_ - bytes_.get())
        return;
    // Left uninitialised: every byte is written before it is read.
    std::unique_ptr<char[]> grown(new char[size_t(bytes)]);
    std::copy(bytes_.get(), end_, grown.get());
    bytes_ = std::move(grown);
    end_ = bytes_.get() + written;
    limit_ = bytes_.get() + bytes;
}

void TabTextWriter::grow(qsizetype bytes) {
    reserve(std::max<qsizetype>(2 * (limit_ - bytes_.get()), end_ - bytes_.get() + bytes));
}

// One pass: ASCII as it is, other characters by their GBK code.
void TabTextWriter::field(QStringView value) {
    separate();
    char* out = room(2 * value.size());
    const quint16* codes = nullptr;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t c = value[i].unicode();
        if (c < 0x80) {
            *out++ = isBreak(char(c)) ? ' ' : char(c);
            continue;
        }
        if (QChar::isSurrogate(c)) {
            end_ = out;
            return surrogateRest(value.sliced(i));
        }
        if (!codes)
            codes = platform::gbkCodes();
        out = platform::putGbkCode(out, codes[c]);
    }
    end_ = out;
}

void TabTextWriter::surrogateRest(QStringView rest) {
    char* const start = room(platform::gbkRoom(rest));
    end_ = blankBreaks(start, platform::writeGbk(start, rest));
}

// Below 0x80 GBK and Latin-1 are one.
void TabTextWriter::field(QLatin1StringView value) {
    if (!std::all_of(value.begin(), value.end(), [](char c) { return quint8(c) < 0x80; }))
        return field(QString(value));
    separate();
    end_ = std::transform(value.begin(), value.end(), room(value.size()),
                          [](char c) { return isBreak(c) ? ' ' : c; });
}

void TabTextWriter::field(qint64 whole) {
    separate();
    char* const out = room(24);
    end_ = std::to_chars(out, out + 24, whole).ptr;
}

void TabTextWriter::field(const platform::Decimal& amount) {
    separate();
    char* const out = room(platform::Decimal::kMaxTextLength);
    end_ = out + amount.toChars(out);
}

void TabTextWriter::endLine() {
    char* const end = room(2);
    end[0] = '\r';
    end[1] = '\n';
    end_ += 2;
    lineStarted_ = false;
}

TabText::Status TabTextWriter::write(const QString& path) const {
    return writeWholeFile<TabText::Status>(path, QByteArrayView(bytes_.get(), end_));
}

}  // namespace tableio
