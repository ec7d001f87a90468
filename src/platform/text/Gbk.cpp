#include "platform/text/Gbk.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QVarLengthArray>

#include <algorithm>
#include <vector>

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

bool hasSurrogate(QStringView text) {
    for (QChar c : text)
        if (c.isSurrogate())
            return true;
    return false;
}

// The GBK bytes of each character of the Basic Multilingual Plane, asked of the codec once per
// character and thread: GBK is stateless, so a text's bytes are those of its characters in
// turn, and the codec's cost per call outweighs a short text's encoding.
class CharBytes {
  public:
    // The bytes of `c` (not a surrogate) at `out`; their number.
    int write(char16_t c, char* out) {
        quint32& known = table_[c];
        if (known == 0)
            known = ask(c);
        const int length = int(known >> 16) - 1;
        if (length == 2) {
            out[0] = char(known >> 8);
            out[1] = char(known);
        } else if (length == 1) {
            out[0] = char(known);
        }
        return length;
    }

  private:
    // One more than the number of bytes above bit 16, so that 0 stays "not asked yet".
    static quint32 ask(char16_t c) {
        char bytes[8];
        const QChar character(c);
        const auto length =
            quint32(encoder().appendToBuffer(bytes, QStringView(&character, 1)) - bytes);
        quint32 value = 0;
        for (quint32 i = 0; i < length && i < 2; ++i)
            value = value << 8 | quint8(bytes[i]);
        return (std::min<quint32>(length, 2) + 1) << 16 | value;
    }

    std::vector<quint32> table_ = std::vector<quint32>(0x10000);
};

CharBytes& charBytes() {
    thread_local CharBytes table;
    return table;
}

}  // namespace

QByteArray gbkBytes(const QString& text) {
    if (text.isNull())
        return {};
    QByteArray bytes;
    appendGbk(bytes, text);
    return bytes.isNull() ? QByteArray("") : bytes;
}

qsizetype gbkRoom(QStringView text) {
    return hasSurrogate(text) ? encoder().requiredSpace(text.size()) : 2 * text.size();
}

char* writeGbk(char* out, QStringView text) {
    if (hasSurrogate(text))
        return encoder().appendToBuffer(out, text);
    CharBytes* table = nullptr;
    for (QChar c : text) {
        if (c.unicode() < 0x80) {
            *out++ = char(c.unicode());
            continue;
        }
        if (!table)
            table = &charBytes();
        out += table->write(c.unicode(), out);
    }
    return out;
}

void appendGbk(QByteArray& out, QStringView text) {
    const qsizetype at = out.size();
    out.resize(at + gbkRoom(text));
    out.truncate(writeGbk(out.data() + at, text) - out.constData());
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

int gbkLength(const QString& text) {
    if (isAscii(text))
        return int(text.size());
    if (hasSurrogate(text)) {
        QStringEncoder& gbk = encoder();
        QVarLengthArray<char, 256> bytes(gbk.requiredSpace(text.size()));
        return int(gbk.appendToBuffer(bytes.data(), text) - bytes.data());
    }
    int bytes = 0;
    char scratch[2];
    CharBytes& table = charBytes();
    for (QChar c : text)
        bytes += c.unicode() < 0x80 ? 1 : table.write(c.unicode(), scratch);
    return bytes;
}

}  // namespace platform
