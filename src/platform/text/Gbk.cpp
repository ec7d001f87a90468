#include "platform/text/Gbk.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QVarLengthArray>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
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

// The GBK bytes of every character of the Basic Multilingual Plane, asked of the codec in one
// call when first needed: GBK is stateless, so a text's bytes are those of its characters in
// turn, and the codec's cost per call outweighs a short text's encoding. The characters are
// asked each followed by a LF, a byte no GBK character holds, which tells where each one's
// bytes end: none (the codec drops some it cannot write), one or two.
class EncodeTable {
  public:
    EncodeTable() {
        QString all;
        all.reserve(2 * 0x10000);
        for (char32_t c = 0; c < 0x10000; ++c) {
            if (c < 0x80)
                codes_[c] = quint16(c);
            else if (!QChar::isSurrogate(c))
                all.append(QChar(char16_t(c))).append(u'\n');
        }
        const QByteArray bytes = encoder().encode(all);
        qsizetype at = 0;
        for (qsizetype i = 0; i < all.size(); i += 2) {
            const qsizetype end = bytes.indexOf('\n', at);
            codes_[all[i].unicode()] = codeOf(QByteArrayView(bytes).sliced(at, end - at));
            at = end + 1;
        }
    }
    const quint16* codes() const { return codes_.data(); }

  private:
    static quint16 codeOf(QByteArrayView bytes) {
        if (bytes.isEmpty())
            return gbkNoBytes;
        if (bytes.size() == 1)
            return quint8(bytes[0]);
        return quint16(quint8(bytes[0]) << 8 | quint8(bytes[1]));
    }

    std::vector<quint16> codes_ = std::vector<quint16>(0x10000);
};

// The character of every two-byte GBK code (lead 0x81..0xFE, trail 0x40..0xFE but 0x7F), read
// by the codec in one call when first needed; 0 for any other pair of bytes and where the codec
// reads no character or a private-use one.
class DecodeTable {
  public:
    DecodeTable() {
        QByteArray pairs;
        for (int lead = 0x81; lead <= 0xFE; ++lead)
            for (int trail = 0x40; trail <= 0xFE; ++trail)
                if (trail != 0x7F)
                    pairs.append(char(lead)).append(char(trail));
        QStringDecoder gbk("GBK", QStringConverter::Flag::Stateless);
        const QString all = gbk.decode(pairs);
        const bool aligned = all.size() * 2 == pairs.size();
        for (qsizetype i = 0; i < pairs.size(); i += 2) {
            const QByteArrayView pair = QByteArrayView(pairs).sliced(i, 2);
            const QChar c = aligned ? all[i / 2] : QChar::ReplacementCharacter;
            const char16_t read = c == QChar::ReplacementCharacter ? alone(pair) : c.unicode();
            chars_[index(quint8(pair[0]), quint8(pair[1]))] = isPrivateUse(read) ? 0 : read;
        }
    }
    // The character of the code `lead << 8 | trail`, 0 when there is none.
    const char16_t* chars() const { return chars_.data(); }

  private:
    static size_t index(quint8 lead, quint8 trail) { return size_t(lead) << 8 | trail; }
    // The codec's character for one code read alone, 0 when it reads none.
    static char16_t alone(QByteArrayView pair) {
        QStringDecoder gbk("GBK", QStringConverter::Flag::Stateless);
        const QString c = gbk.decode(pair);
        return gbk.hasError() || c.size() != 1 ? 0 : c[0].unicode();
    }

    std::vector<char16_t> chars_ = std::vector<char16_t>(0x10000);
};

const DecodeTable& decodeTable() {
    static const DecodeTable table;
    return table;
}

// Four ASCII bytes as the four UTF-16 units they read as, the first lowest.
static_assert(std::endian::native == std::endian::little);
std::uint64_t widened(std::uint32_t four) {
    std::uint64_t units = four;
    units = (units | units << 16) & 0x0000FFFF0000FFFFu;
    return (units | units << 8) & 0x00FF00FF00FF00FFu;
}

}  // namespace

// Eight bytes are tested at a time.
bool isAscii(QByteArrayView bytes) {
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    for (std::uint64_t eight; end - at >= 8; at += 8) {
        std::memcpy(&eight, at, sizeof eight);
        if (eight & 0x8080808080808080u)
            return false;
    }
    for (; at < end; ++at)
        if (quint8(*at) >= 0x80)
            return false;
    return true;
}

const quint16* gbkCodes() {
    static const EncodeTable table;
    return table.codes();
}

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
    const quint16* codes = nullptr;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            *out++ = char(c);
            continue;
        }
        if (QChar::isSurrogate(c))
            return encoder().appendToBuffer(out, text.sliced(i));
        if (!codes)
            codes = gbkCodes();
        out = putGbkCode(out, codes[c]);
    }
    return out;
}

void appendGbk(QByteArray& out, QStringView text) {
    const qsizetype at = out.size();
    out.resize(at + gbkRoom(text));
    out.truncate(writeGbk(out.data() + at, text) - out.constData());
}

bool holdsPrivateUse(QStringView text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return isPrivateUse(c.unicode()); });
}

std::optional<QString> strictFromGbk(QByteArrayView bytes) {
    QStringDecoder gbk("GBK", QStringConverter::Flag::Stateless);
    QString text = gbk.decode(bytes);
    if (gbk.hasError() || holdsPrivateUse(text))
        return std::nullopt;
    return text;
}

// A character GBK cannot write is written as '?' or not at all.
bool gbkHolds(QStringView text) {
    const quint16* codes = nullptr;
    for (QChar c : text) {
        if (c.unicode() < 0x80)
            continue;
        if (c.isSurrogate())
            return false;
        if (!codes)
            codes = gbkCodes();
        const quint16 code = codes[c.unicode()];
        if (code == gbkNoBytes || code == u'?')
            return false;
    }
    return true;
}

QString fromGbk(const QByteArray& bytes) {
    if (bytes.isNull())
        return {};
    // A new decoder each time: a dangling lead byte must not leak into the next call.
    QStringDecoder gbk("GBK");
    QString text = gbk.decode(bytes);
    return text.isNull() ? QString("") : text;
}

// Double-byte characters are read one after the other; only an ASCII byte starts a look for a
// run of them.
QChar* readGbk(QChar* out, QByteArrayView bytes) {
    const char16_t* const chars = decodeTable().chars();
    const char* const end = bytes.end();
    for (const char* at = bytes.begin(); at < end;) {
        const auto lead = quint8(*at);
        if (lead >= 0x80) {
            if (at + 1 == end)
                return nullptr;
            const char16_t c = chars[lead << 8 | quint8(at[1])];
            if (c == 0)
                return nullptr;
            *out++ = QChar(c);
            at += 2;
            continue;
        }
        // Runs of ASCII are taken eight bytes at a time, each byte its own character.
        for (quint64 eight; end - at >= 8; at += 8) {
            std::memcpy(&eight, at, sizeof eight);
            if (eight & 0x8080808080808080u)
                break;
            const std::uint64_t units[2] = {widened(std::uint32_t(eight)),
                                            widened(std::uint32_t(eight >> 32))};
            std::memcpy(out, units, sizeof units);
            out += 8;
        }
        for (; at < end && quint8(*at) < 0x80; ++at)
            *out++ = QChar(quint8(*at));
    }
    return out;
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

// A character outside the Basic Multilingual Plane is never GBK's; one the encoder has no code
// for is written as a substitute of fewer than two bytes, or as a code that reads back otherwise.
bool isStorableText(QStringView text) {
    const quint16* codes = nullptr;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit < 0x80) {
            if (unit < 0x20 || unit == 0x7F)
                return false;
            continue;
        }
        if (QChar::isSurrogate(unit))
            return false;
        if (!codes)
            codes = gbkCodes();
        const quint16 code = codes[unit];
        const bool held = code == gbkNoBytes ? false
                          : code > 0xFF      ? decodeTable().chars()[code] == unit
                                             : code >= 0x80;
        if (!held)
            return false;
    }
    return true;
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
    const quint16* codes = gbkCodes();
    for (QChar c : text)
        bytes += c.unicode() < 0x80 ? 1 : gbkCodeLength(codes[c.unicode()]);
    return bytes;
}

}  // namespace platform
