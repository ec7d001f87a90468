/*
 * Turns the expression text into tokens on demand, one for each call of next(). After blanks are
 * skipped, the first character, with a look at the one after it where needed, decides which reader
 * runs; that reader moves `index_` past its token and completes the token, which already carries
 * its position. `index_` is the only state that changes, and faults are thrown as ExpressionError
 * with the position where the token starts.
 */
#include "platform/dw/ExpressionLexer.h"

#include <optional>

#include "platform/dw/ExpressionError.h"
#include "platform/text/Decimal.h"

namespace platform {

namespace {

using Token = ExpressionToken;

bool startsName(QChar c) {
    return c.isLetter() || c == u'_';
}

bool continuesName(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Tries the exact forms first. 9223372036854775808 no longer fits a qint64 and is tried as a
// Decimal, then as a double; .5 is handed over as 0.5; 1e3 goes straight to double.
QVariant numberValue(const QString& written, bool fraction, bool exponent) {
    if (!exponent && !fraction) {
        bool ok = false;
        const qint64 whole = written.toLongLong(&ok);
        if (ok)
            return whole;
    }
    if (!exponent) {
        const QString decimal = written.startsWith(u'.') ? u'0' + written : written;
        if (const std::optional<Decimal> value = Decimal::fromString(decimal))
            return QVariant::fromValue(*value);
    }
    return written.toDouble();
}

}  // namespace

ExpressionToken ExpressionLexer::next() {
    skipBlanks();
    Token token;
    token.position = int(index_) + 1;
    const QChar c = peek();
    if (c.isNull())
        return token;
    if (c.isDigit() || (c == u'.' && peek(1).isDigit()))
        return number(token);
    if (c == u'\'' || c == u'"')
        return string(token);
    if (startsName(c))
        return name(token);
    if (c == u'#' && peek(1).isDigit())
        return columnNumber(token);
    return symbol(token);
}

QChar ExpressionLexer::peek(qsizetype offset) const {
    const qsizetype at = index_ + offset;
    return at < text_.size() ? text_[at] : QChar();
}

void ExpressionLexer::skipBlanks() {
    while (index_ < text_.size() && text_[index_].isSpace())
        ++index_;
}

ExpressionToken ExpressionLexer::number(Token token) {
    const qsizetype start = index_;
    bool fraction = false;
    bool exponent = false;
    while (peek().isDigit())
        ++index_;
    if (peek() == u'.') {
        fraction = true;
        ++index_;
        while (peek().isDigit())
            ++index_;
    }
    // An e belongs to the number only with a digit after it, or a sign and a digit; otherwise 2e
    // is the number 2 followed by the name e.
    if ((peek() == u'e' || peek() == u'E') &&
        (peek(1).isDigit() || ((peek(1) == u'+' || peek(1) == u'-') && peek(2).isDigit()))) {
        exponent = true;
        index_ += 2;
        while (peek().isDigit())
            ++index_;
    }
    token.type = Token::Type::Number;
    token.text = text_.mid(start, index_ - start);
    token.number = numberValue(token.text, fraction, exponent);
    return token;
}

ExpressionToken ExpressionLexer::string(Token token) {
    const QChar quote = peek();
    ++index_;
    QString value = QStringLiteral("");
    for (;;) {
        const QChar c = peek();
        // The fault is reported at the opening quote, where the string began.
        if (c.isNull())
            throw ExpressionError(token.position, QStringLiteral("unterminated string"));
        ++index_;
        if (c == quote)
            break;
        // The escaped character is consumed inside escape(), so ~' does not close the string.
        if (c == u'~' && !peek().isNull()) {
            value += escape();
            continue;
        }
        value += c;
    }
    token.type = Token::Type::String;
    token.text = value;
    return token;
}

QString ExpressionLexer::escape() {
    const QChar c = peek();
    // Needs three digits in a row: ~065 is A, while ~12 followed by a letter falls to the default
    // case and gives 1, with the 2 read as an ordinary character.
    if (c.isDigit() && peek(1).isDigit() && peek(2).isDigit()) {
        const int code = text_.mid(index_, 3).toInt();
        index_ += 3;
        return QString(QChar(code));
    }
    ++index_;
    switch (c.toLower().unicode()) {
        case 't':
            return QStringLiteral("\t");
        case 'n':
            return QStringLiteral("\n");
        case 'r':
            return QStringLiteral("\r");
        case 'f':
            return QStringLiteral("\f");
        case 'v':
            return QStringLiteral("\v");
        case 'b':
            return QStringLiteral("\b");
        default:
            // Uses `c` as written, not the lowered form that picked the case, so ~Q stays Q.
            return QString(c);
    }
}

ExpressionToken ExpressionLexer::name(Token token) {
    const qsizetype start = index_;
    while (continuesName(peek()))
        ++index_;
    token.type = Token::Type::Name;
    token.text = text_.mid(start, index_ - start);
    return token;
}

ExpressionToken ExpressionLexer::columnNumber(Token token) {
    const qsizetype start = ++index_;
    while (peek().isDigit())
        ++index_;
    token.type = Token::Type::ColumnNumber;
    token.text = text_.mid(start, index_ - start);
    token.number = token.text.toInt();
    // toInt() gives 0 for a number too large for an int, so #0 and an overflow end in the same
    // error.
    if (token.number.toInt() < 1)
        throw ExpressionError(token.position, QStringLiteral("bad column number"));
    return token;
}

ExpressionToken ExpressionLexer::symbol(Token token) {
    // Pairs are tried before single characters; otherwise <= would come out as < and =.
    static const char* const twoCharacter[] = {"<>", "<=", ">="};
    for (const char* pair : twoCharacter) {
        if (peek() == QLatin1Char(pair[0]) && peek(1) == QLatin1Char(pair[1])) {
            index_ += 2;
            token.type = Token::Type::Symbol;
            token.text = QString::fromLatin1(pair);
            return token;
        }
    }
    const QChar c = peek();
    if (QStringLiteral("+-*/^=<>(),").contains(c)) {
        ++index_;
        token.type = Token::Type::Symbol;
        token.text = QString(c);
        return token;
    }
    throw ExpressionError(token.position, QStringLiteral("unexpected character '%1'").arg(c));
}

}  // namespace platform
