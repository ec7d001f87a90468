#include "platform/text/Gbk.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QVarLengthArray>

namespace platform {

namespace {

QStringEncoder& encoder() {
    thread_local QStringEncoder gbk("GBK", QStringConverter::Flag::Stateless);
    return gbk;
}

bool isAscii(QStringView text) {
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

}  // namespace

QByteArray gbkBytes(const QString& text) {
    if (text.isNull())
        return {};
    // GBK leaves ASCII as it is; skipping the codec makes sort keys of plain text cheap.
    QByteArray bytes = isAscii(text) ? text.toLatin1() : QByteArray(encoder().encode(text));
    return bytes.isNull() ? QByteArray("") : bytes;
}

void appendGbk(QByteArray& out, QStringView text) {
    const qsizetype at = out.size();
    if (isAscii(text)) {
        out.resize(at + text.size());
        char* narrow = out.data() + at;
        for (QChar c : text)
            *narrow++ = char(c.unicode());
        return;
    }
    QStringEncoder& gbk = encoder();
    out.resize(at + gbk.requiredSpace(text.size()));
    out.truncate(gbk.appendToBuffer(out.data() + at, text) - out.data());
}

QString fromGbk(const QByteArray& bytes) {
    if (bytes.isNull())
        return {};
    // A new decoder each time: a dangling lead byte must not leak into the next call.
    QStringDecoder gbk("GBK");
    QString text = gbk.decode(bytes);
    return text.isNull() ? QString("") : text;
}

qsizetype gbkCharUnits(const QString& text, qsizetype index) {
    const bool pair = text.at(index).isHighSurrogate() && index + 1 < text.size() &&
                      text.at(index + 1).isLowSurrogate();
    return pair ? 2 : 1;
}

int gbkCharWidth(const QString& text, qsizetype index) {
    if (text.at(index).unicode() < 0x80)
        return 1;
    char buffer[16];
    const QStringView character = QStringView(text).mid(index, gbkCharUnits(text, index));
    const char* end = encoder().appendToBuffer(buffer, character);
    return int(end - buffer);
}

// One pass of the codec over the whole text: GBK is stateless, so its bytes are those of its
// characters one by one.
int gbkLength(const QString& text) {
    if (isAscii(text))
        return int(text.size());
    QStringEncoder& gbk = encoder();
    QVarLengthArray<char, 256> bytes(gbk.requiredSpace(text.size()));
    return int(gbk.appendToBuffer(bytes.data(), text) - bytes.data());
}

}  // namespace platform
