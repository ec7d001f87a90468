#include "platform/db/LikePattern.h"

namespace platform {

namespace {

// The code point that starts at `i`, `i` moved past it; nullopt where the bytes are not
// well-formed UTF-8 (a stray or missing continuation byte, an overlong form, a surrogate).
std::optional<char32_t> nextCodePoint(QByteArrayView text, qsizetype& i) {
    const auto lead = uchar(text[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    const int length = (lead & 0xE0) == 0xC0   ? 2
                       : (lead & 0xF0) == 0xE0 ? 3
                       : (lead & 0xF8) == 0xF0 ? 4
                                               : 0;
    if (length == 0 || i + length > text.size())
        return std::nullopt;
    char32_t code = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const auto byte = uchar(text[i + k]);
        if ((byte & 0xC0) != 0x80)
            return std::nullopt;
        code = (code << 6) | (byte & 0x3F);
    }
    constexpr char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < shortest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    i += length;
    return code;
}

}  // namespace

LikePattern::LikePattern(const QString& pattern, std::optional<char32_t> escape) {
    const QList<uint> characters = pattern.toUcs4();
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const char32_t c = characters[i];
        if (escape && c == *escape) {
            if (++i == characters.size()) {
                valid = false;
                return;
            }
            tokens.append({Token::Literal, char32_t(characters[i])});
        } else if (c == U'%') {
            tokens.append({Token::AnyRun, c});
        } else if (c == U'_') {
            tokens.append({Token::AnyOne, c});
        } else {
            tokens.append({Token::Literal, c});
        }
    }
}

bool LikePattern::isValid() const {
    return valid;
}

// Greedy matching that backtracks only to the latest `%`: linear in practice, never exponential.
bool LikePattern::matches(const QString& text) const {
    if (!valid)
        return false;
    const QList<uint> characters = text.toUcs4();
    qsizetype t = 0, p = 0;
    qsizetype runToken = -1, runText = 0;
    while (t < characters.size()) {
        if (p < tokens.size() && tokens[p].kind == Token::AnyRun) {
            runToken = ++p;
            runText = t;
        } else if (p < tokens.size() &&
                   (tokens[p].kind == Token::AnyOne || tokens[p].character == characters[t])) {
            ++p;
            ++t;
        } else if (runToken >= 0) {
            p = runToken;
            t = ++runText;
        } else {
            return false;
        }
    }
    while (p < tokens.size() && tokens[p].kind == Token::AnyRun)
        ++p;
    return p == tokens.size();
}

// The same matching as matches(), over byte offsets of code points: nothing is decoded ahead.
std::optional<bool> LikePattern::matchesUtf8(QByteArrayView utf8) const {
    if (utf8.startsWith("\xef\xbb\xbf"))
        return std::nullopt;
    if (!valid)
        return false;
    qsizetype t = 0, p = 0;
    qsizetype runToken = -1, runText = 0;
    while (t < utf8.size()) {
        if (p < tokens.size() && tokens[p].kind == Token::AnyRun) {
            runToken = ++p;
            runText = t;
            continue;
        }
        qsizetype next = t;
        const std::optional<char32_t> character = nextCodePoint(utf8, next);
        if (!character)
            return std::nullopt;
        if (p < tokens.size() &&
            (tokens[p].kind == Token::AnyOne || tokens[p].character == *character)) {
            ++p;
            t = next;
        } else if (runToken >= 0) {
            p = runToken;
            if (!nextCodePoint(utf8, runText))
                return std::nullopt;
            t = runText;
        } else {
            return false;
        }
    }
    while (p < tokens.size() && tokens[p].kind == Token::AnyRun)
        ++p;
    return p == tokens.size();
}

}  // namespace platform
