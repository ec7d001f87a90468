#pragma once

#include <QString>
#include <QVariant>

namespace platform {

struct ExpressionToken {
    enum class Type { End, Number, String, Name, ColumnNumber, Symbol };
    Type type = Type::End;
    // 1-based character of the text where the token starts.
    int position = 0;
    // Name and Symbol: the text as written; String: the value, escapes resolved.
    QString text;
    // Number: qint64, Decimal or double; ColumnNumber: the number after '#'.
    QVariant number;
};

// Splits an expression text into tokens, one at a time. Whole numbers are qint64, numbers with a
// point exact decimals, numbers with an exponent (or too long for a decimal) doubles. Strings
// are quoted with ' or " and take the run-time's escapes: ~t tab, ~n newline, ~r return, ~f form
// feed, ~v vertical tab, ~b backspace, ~ddd a decimal character code, and ~ before any other
// character (~~, ~', ~") that character itself.
class ExpressionLexer {
  public:
    // `text` must outlive the lexer.
    explicit ExpressionLexer(const QString& text) : text_(text) {}

    // The next token; End once the text is used up. Throws ExpressionError for an unterminated
    // string or a character that starts no token.
    ExpressionToken next();

  private:
    QChar peek(qsizetype offset = 0) const;
    void skipBlanks();
    ExpressionToken number(ExpressionToken token);
    ExpressionToken string(ExpressionToken token);
    QString escape();
    ExpressionToken name(ExpressionToken token);
    ExpressionToken columnNumber(ExpressionToken token);
    ExpressionToken symbol(ExpressionToken token);

    const QString& text_;
    qsizetype index_ = 0;
};

}  // namespace platform
