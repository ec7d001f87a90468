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

TabText::Status TabTextWriter::open() {
    return statusOf<TabText::Status>(file_.open());
}

// One pass: ASCII as it is, other characters by their GBK code.
void TabTextWriter::field(QStringView value) {
    separate();
    char* out = file_.room(2 * value.size());
    const quint16* codes = nullptr;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t c = value[i].unicode();
        if (c < 0x80) {
            *out++ = isBreak(char(c)) ? ' ' : char(c);
            continue;
        }
        if (QChar::isSurrogate(c)) {
            file_.wrote(out);
            return surrogateRest(value.sliced(i));
        }
        if (!codes)
            codes = platform::gbkCodes();
        out = platform::putGbkCode(out, codes[c]);
    }
    file_.wrote(out);
}

void TabTextWriter::surrogateRest(QStringView rest) {
    char* const start = file_.room(platform::gbkRoom(rest));
    file_.wrote(blankBreaks(start, platform::writeGbk(start, rest)));
}

// Below 0x80 GBK and Latin-1 are one.
void TabTextWriter::field(QLatin1StringView value) {
    if (!std::all_of(value.begin(), value.end(), [](char c) { return quint8(c) < 0x80; }))
        return field(QString(value));
    separate();
    file_.wrote(std::transform(value.begin(), value.end(), file_.room(value.size()),
                               [](char c) { return isBreak(c) ? ' ' : c; }));
}

void TabTextWriter::field(qint64 whole) {
    separate();
    char* const out = file_.room(24);
    file_.wrote(std::to_chars(out, out + 24, whole).ptr);
}

void TabTextWriter::field(const platform::Decimal& amount) {
    separate();
    char* const out = file_.room(platform::Decimal::kMaxTextLength);
    file_.wrote(out + amount.toChars(out));
}

void TabTextWriter::endLine() {
    char* const end = file_.room(2);
    end[0] = '\r';
    end[1] = '\n';
    file_.wrote(end + 2);
    lineStarted_ = false;
}

TabText::Status TabTextWriter::finish() {
    return statusOf<TabText::Status>(file_.commit());
}

}  // namespace tableio
