#include "tableio/TabTextWriter.h"

#include <algorithm>

#include "platform/text/Gbk.h"
#include "tableio/WholeFile.h"

namespace tableio {

void TabTextWriter::separate() {
    if (lineStarted_)
        bytes_ += '\t';
    lineStarted_ = true;
}

namespace {

// GBK's trail bytes start at 0x40, so a tab or break byte is always the character itself.
void blankBreaks(QByteArray& bytes, qsizetype from) {
    std::replace_if(
        bytes.begin() + from, bytes.end(),
        [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
}

}  // namespace

void TabTextWriter::field(QStringView value) {
    separate();
    const qsizetype start = bytes_.size();
    platform::appendGbk(bytes_, value);
    blankBreaks(bytes_, start);
}

// Below 0x80 GBK and Latin-1 are one.
void TabTextWriter::field(QLatin1StringView value) {
    if (!std::all_of(value.begin(), value.end(), [](char c) { return quint8(c) < 0x80; }))
        return field(QString(value));
    separate();
    const qsizetype start = bytes_.size();
    bytes_.append(value.data(), value.size());
    blankBreaks(bytes_, start);
}

void TabTextWriter::asciiField(QByteArrayView value) {
    separate();
    bytes_.append(value);
}

void TabTextWriter::endLine() {
    bytes_ += "\r\n";
    lineStarted_ = false;
}

TabText::Status TabTextWriter::write(const QString& path) const {
    return writeWholeFile<TabText::Status>(path, bytes_);
}

}  // namespace tableio
