#include "tableio/TabTextWriter.h"

#include <algorithm>

#include "platform/text/Gbk.h"
#include "tableio/WholeFile.h"

namespace tableio {

namespace {

// GBK's trail bytes start at 0x40, so a tab or break byte is always the character itself.
char* blankBreaks(char* from, char* end) {
    std::replace_if(
        from, end, [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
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

char* TabTextWriter::room(qsizetype bytes) {
    if (limit_ - end_ < bytes)
        reserve(std::max<qsizetype>(2 * (limit_ - bytes_.get()), end_ - bytes_.get() + bytes));
    return end_;
}

void TabTextWriter::separate() {
    if (lineStarted_) {
        *room(1) = '\t';
        ++end_;
    }
    lineStarted_ = true;
}

void TabTextWriter::field(QStringView value) {
    separate();
    char* const start = room(platform::gbkRoom(value));
    end_ = blankBreaks(start, platform::writeGbk(start, value));
}

// Below 0x80 GBK and Latin-1 are one.
void TabTextWriter::field(QLatin1StringView value) {
    if (!std::all_of(value.begin(), value.end(), [](char c) { return quint8(c) < 0x80; }))
        return field(QString(value));
    separate();
    char* const start = room(value.size());
    end_ = blankBreaks(start, std::copy(value.begin(), value.end(), start));
}

void TabTextWriter::asciiField(QByteArrayView value) {
    separate();
    end_ = std::copy(value.begin(), value.end(), room(value.size()));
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
