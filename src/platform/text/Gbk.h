#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace platform {

// GBK (code page 936) is the width the program measures text in: columns hold n bytes, a
// Chinese character takes two. A character GBK cannot encode is written as one '?'.

// The GBK bytes of `text`; a null text gives a null byte array.
QByteArray gbkBytes(const QString& text);

// Appends the GBK bytes of `text` to `out`, without a byte array of its own.
void appendGbk(QByteArray& out, QStringView text);

// The GBK code of every character of the Basic Multilingual Plane but the surrogates, indexed
// by the character: a code below 0x100 is one byte, gbkNoBytes none (a character the codec
// drops), any other two with the lead byte in the high half. Built on first use.
const quint16* gbkCodes();
// No lead byte is 0xFF, so this is no code of two bytes.
constexpr quint16 gbkNoBytes = 0xFFFF;

constexpr int gbkCodeLength(quint16 code) {
    return code <= 0xFF ? 1 : code == gbkNoBytes ? 0 : 2;
}

// Writes a code of gbkCodes() at `out`; the end of it.
inline char* putGbkCode(char* out, quint16 code) {
    if (code > 0xFF) {
        if (code == gbkNoBytes)
            return out;
        *out++ = char(code >> 8);
    }
    *out++ = char(code);
    return out;
}

// The most bytes writeGbk writes for `text`.
qsizetype gbkRoom(QStringView text);
// Writes the GBK bytes of `text` at `out`, which has room for gbkRoom(text); the end of them.
char* writeGbk(char* out, QStringView text);

// The text of GBK `bytes`; a trailing half of a double-byte character is dropped. Null stays null.
QString fromGbk(const QByteArray& bytes);

// Writes the text of GBK `bytes` at `out`, which has room for bytes.size() characters; the end
// of it. nullptr when `bytes` hold a sequence this fast path does not read (no GBK character,
// one that reads only as a private-use character, a lone lead byte, the single byte 0x80): the
// caller then asks the codec, which reads it alike and tells errors.
QChar* readGbk(QChar* out, QByteArrayView bytes);

// The codec gives a private-use character only for bytes that name no real character (GBK's
// user-defined areas, 0xFF, A1A0 and the like): text holding one is broken.
constexpr bool isPrivateUse(char16_t c) {
    return c >= 0xE000 && c <= 0xF8FF;
}
bool holdsPrivateUse(QStringView text);

// The text of GBK `bytes`, or nothing when they are broken: bytes the codec reads as no
// character or only as a private-use one.
std::optional<QString> strictFromGbk(QByteArrayView bytes);

// Whether GBK has bytes for every character of `text`.
bool gbkHolds(QStringView text);

// True when every byte is below 0x80: such bytes read alike as ASCII, GBK, UTF-8 and Latin-1.
bool isAscii(QByteArrayView bytes);

// True when GBK holds every character of `text` (no emoji, no character outside its table) and
// none is a control character (C0 or DEL), which a tab-separated export cannot write back: a
// text that passes is stored and exported as it is.
bool isStorableText(QStringView text);

// Number of GBK bytes of `text` (gbkBytes(text).size(), without building it).
int gbkLength(const QString& text);

// UTF-16 units (1, or 2 for a surrogate pair) of the character that starts at `text[index]`.
qsizetype gbkCharUnits(const QString& text, qsizetype index);

// GBK bytes (1 or 2) of the character that starts at `text[index]`.
int gbkCharWidth(const QString& text, qsizetype index);

}  // namespace platform
