#include "catalogue/uf_numtochinese.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr int positions = 18;
// The unit of each of the 18 digits of a count of fen, highest first.
constexpr char16_t units[] = u"仟佰拾万仟佰拾亿仟佰拾万仟佰拾圆角分";
constexpr char16_t capitals[] = u"零壹贰叁肆伍陆柒捌玖";
constexpr char16_t negative[] = u"（负数）";
constexpr int negativeLength = 4;
// 万亿, 亿, 万 and 圆 are written even when their own digit is zero.
constexpr bool isGroup(int p) {
    return p == 4 || p == 8 || p == 12 || p == 16;
}
constexpr int fenPosition = positions;

// The fen as 18 digits, highest first; positions in front of the highest digit are blanks
// (' '). Zero fen is the single digit 0 at the fen position.
void fenDigits(quint64 fen, char (&digits)[positions]) {
    for (int p = positions - 1; p >= 0; --p) {
        digits[p] = fen == 0 && p < positions - 1 ? ' ' : char('0' + fen % 10);
        fen /= 10;
    }
}

// The capitals of the digits, written into `out` (room for two characters per position).
int capitalsOf(const char (&digits)[positions], char16_t* out) {
    int length = 0;
    for (int p = 1; p <= positions; ++p) {
        const char c = digits[p - 1];
        if (c == ' ')
            continue;
        const char next = p < positions ? digits[p] : '\0';
        // A run of zeros gives one 零, for its last zero, unless that zero is at a group or the
        // fen position.
        const bool skipDigit = c == '0' && (next == '0' || isGroup(p) || p == fenPosition);
        if (!skipDigit)
            out[length++] = capitals[c - '0'];
        if (c != '0' || isGroup(p))
            out[length++] = units[p - 1];
        if (length >= 2 && out[length - 2] == u'亿' && out[length - 1] == u'万')
            --length;
    }
    return length;
}

// The amount rounded half away from zero to the fen, as the Decimal of its shortest text gives
// it. Below 10^13 yuan that text lies within a tenth of a fen of the double, so a product with
// 100 this close to whole fen is the answer without writing the text.
platform::Decimal fenOf(double num) {
    constexpr double fastFen = 1e15;
    const double product = num * 100;
    const double whole = std::nearbyint(product);
    if (std::abs(whole) < fastFen && std::abs(product - whole) <= 1e-6)
        return platform::Decimal::fromUnits(static_cast<qint64>(whole), 2);
    return platform::Decimal::fromDouble(num, 2);
}

}  // namespace

QString uf_numtochinese(const platform::Decimal& num) {
    platform::Decimal amount;
    try {
        amount = num.round(2);
    } catch (const std::overflow_error&) {
        return QStringLiteral("");
    }
    char digits[positions];
    fenDigits(static_cast<quint64>(std::abs(amount.units())), digits);
    if (amount.isZero())
        return QStringLiteral("零圆整");
    char16_t text[negativeLength + 2 * positions + 1];
    int length = 0;
    if (amount.isNegative()) {
        std::copy_n(negative, negativeLength, text);
        length = negativeLength;
    }
    length += capitalsOf(digits, text + length);
    if (digits[fenPosition - 1] == '0')
        text[length++] = u'整';
    return QString(reinterpret_cast<const QChar*>(text), length);
}

QString uf_numtochinese(double num) {
    try {
        return uf_numtochinese(fenOf(num));
    } catch (const std::exception&) {
        return QStringLiteral("");
    }
}
