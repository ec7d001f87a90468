#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace platform {

// The encoding of a text file that the shop or another program wrote. GBK is the shop's own,
// and much GBK text is, byte for byte, also valid UTF-8 (魏巍, 转 and some 930 other GB2312
// characters are), so UTF-8 is taken only where the file says so by its byte-order mark or
// where reading it as GBK cannot be right. UTF-16 is known by its byte-order mark alone.
enum class TextEncoding { Gbk, Utf8, Utf16LE, Utf16BE };

struct TextForm {
    TextEncoding encoding = TextEncoding::Gbk;
    qsizetype markSize = 0;  // bytes of the byte-order mark at the start
};

// GBK unless the bytes start with a byte-order mark, or they are valid UTF-8 holding a sequence
// of three or four bytes (a Chinese character, for one) and read as GBK they are broken or give
// a character beyond GB2312, which no shop writes by chance.
TextForm textForm(QByteArrayView bytes);

// The text of `bytes` in `form`, without the byte-order mark; nothing when the bytes are no text
// in it: the encoding reads no character there, or GBK reads only a private-use one.
std::optional<QString> decodedText(QByteArrayView bytes, const TextForm& form);

}  // namespace platform
