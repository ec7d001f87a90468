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

char* TabTextWriter::room(qsizetype bytes) {
    if (written_ + bytes > bytes_.size())
        bytes_.resize(std::max(2 * bytes_.size(), written_ + bytes));
    return bytes_.data() + written_;
}

void TabTextWriter::separate() {
    if (lineStarted_) {
        *room(1) = '\t';
        ++written_;
    }
    lineStarted_ = true;
}

void TabTextWriter::field(QStringView value) {
    separate();
    char* const start = room(platform::gbkRoom(value));
    written_ = blankBreaks(start, platform::writeGbk(start, value)) - bytes_.constData();
}

// Below 0x80 GBK and Latin-1 are one.
void TabTextWriter::field(QLatin1StringView value) {
    if (!std::all_of(value.begin(), value.end(), [](char c) { return quint8(c) < 0x80; }))
        return field(QString(value));
    separate();
    char* const start = room(value.size());
    written_ =
        blankBreaks(start, std::copy(value.begin(), value.end(), start)) - bytes_.constData();
}

void TabTextWriter::asciiField(QByteArrayView value) {
    separate();
    written_ = std::copy(value.begin(), value.end(), room(value.size())) - bytes_.constData();
}

void TabTextWriter::endLine() {
    char* const end = room(2);
    end[0] = '\r';
    end[1] = '\n';
    written_ += 2;
    lineStarted_ = false;
}

TabText::Status TabTextWriter::write(const QString& path) const {
    return writeWholeFile<TabText::Status>(path, QByteArrayView(bytes_.constData(), written_));
}

}  // namespace tableio
