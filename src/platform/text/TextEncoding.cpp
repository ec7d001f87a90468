#include "platform/text/TextEncoding.h"

#include <QStringDecoder>

#include <algorithm>

#include "platform/text/Gbk.h"

namespace platform {

namespace {

const QByteArrayView utf8Mark("\xEF\xBB\xBF");
const QByteArrayView utf16LEMark("\xFF\xFE");
const QByteArrayView utf16BEMark("\xFE\xFF");

// In valid UTF-8 every byte from 0xE0 on leads a sequence of three or four bytes.
bool holdsLongSequence(QByteArrayView bytes) {
    return std::any_of(bytes.begin(), bytes.end(), [](char b) { return quint8(b) >= 0xE0; });
}

// Whether `bytes` read as GBK give only ASCII and characters of GB2312: every other byte leads
// a pair of two bytes from 0xA1 on (lead up to 0xF7) that GB2312 assigns.
bool readsAsGb2312(QByteArrayView bytes) {
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto lead = quint8(bytes[i]);
        if (lead < 0x80)
            continue;
        if (i + 1 == bytes.size())
            return false;
        const auto trail = quint8(bytes[++i]);
        if (lead < 0xA1 || lead > 0xF7 || trail < 0xA1 || trail == 0xFF)
            return false;
    }
    // The codec reads the codes GB2312 leaves free as private-use characters.
    QStringDecoder gb2312("GB2312", QStringConverter::Flag::Stateless);
    const QString text = gb2312.decode(bytes);
    return !gb2312.hasError() && !holdsPrivateUse(text);
}

std::optional<QString> decodedAs(QStringConverter::Encoding encoding, QByteArrayView bytes) {
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

std::optional<QString> gbkText(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    if (const QChar* end = readGbk(text.data(), bytes)) {
        text.truncate(end - text.constData());
        return text;
    }
    return strictFromGbk(bytes);
}

}  // namespace

TextForm textForm(QByteArrayView bytes) {
    if (bytes.startsWith(utf8Mark))
        return {TextEncoding::Utf8, utf8Mark.size()};
    if (bytes.startsWith(utf16LEMark))
        return {TextEncoding::Utf16LE, utf16LEMark.size()};
    if (bytes.startsWith(utf16BEMark))
        return {TextEncoding::Utf16BE, utf16BEMark.size()};
    // A GBK file fails the UTF-8 check within its first characters, before any decoding.
    if (isAscii(bytes) || !bytes.isValidUtf8() || !holdsLongSequence(bytes) || readsAsGb2312(bytes))
        return {};
    return {TextEncoding::Utf8, 0};
}

std::optional<QString> decodedText(QByteArrayView bytes, const TextForm& form) {
    const QByteArrayView text = bytes.sliced(form.markSize);
    switch (form.encoding) {
        case TextEncoding::Gbk:
            return gbkText(text);
        case TextEncoding::Utf8:
            return decodedAs(QStringConverter::Utf8, text);
        case TextEncoding::Utf16LE:
        case TextEncoding::Utf16BE:
            if (text.size() % 2 != 0)
                return std::nullopt;
            return decodedAs(form.encoding == TextEncoding::Utf16LE ? QStringConverter::Utf16LE
                                                                    : QStringConverter::Utf16BE,
                             text);
    }
    return std::nullopt;
}

}  // namespace platform
