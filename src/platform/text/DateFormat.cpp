#include "platform/text/DateFormat.h"

#include <QList>
#include <QLocale>

#include "platform/text/MaskSections.h"

namespace platform {

namespace {

struct Token {
    enum Kind { Literal, Day, Month, Minute, Year, Hour, Second, Fraction, AmPm };
    Kind kind;
    int length = 0;
    QString text;  // Literal; for AmPm the mask's own spelling ("AM/PM", "a/p", ...)
};

Token::Kind codeKind(QChar c) {
    switch (c.toLower().unicode()) {
        case u'd':
            return Token::Day;
        case u'm':
            return Token::Month;
        case u'y':
            return Token::Year;
        case u'h':
            return Token::Hour;
        case u's':
            return Token::Second;
        case u'f':
            return Token::Fraction;
        default:
            return Token::Literal;
    }
}

void appendLiteral(QList<Token>& tokens, const QString& text) {
    if (!tokens.isEmpty() && tokens.last().kind == Token::Literal)
        tokens.last().text += text;
    else
        tokens.append(Token{Token::Literal, 0, text});
}

QList<Token> tokenize(const QString& mask) {
    QList<Token> tokens;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        const QStringView rest = QStringView(mask).mid(i);
        if (c == u'"' || c == u'\'') {
            qsizetype end = mask.indexOf(c, i + 1);
            if (end < 0)
                end = mask.size();
            appendLiteral(tokens, mask.mid(i + 1, end - i - 1));
            i = end;
        } else if (c == u'\\' && i + 1 < mask.size()) {
            appendLiteral(tokens, mask.at(++i));
        } else if (rest.startsWith(u"am/pm", Qt::CaseInsensitive) ||
                   rest.startsWith(u"a/p", Qt::CaseInsensitive)) {
            const int length = rest.startsWith(u"a/p", Qt::CaseInsensitive) ? 3 : 5;
            tokens.append(Token{Token::AmPm, length, mask.mid(i, length)});
            i += length - 1;
        } else if (codeKind(c) != Token::Literal) {
            int length = 1;
            while (i + 1 < mask.size() && mask.at(i + 1).toLower() == c.toLower()) {
                ++length;
                ++i;
            }
            tokens.append(Token{codeKind(c), length, {}});
        } else {
            appendLiteral(tokens, c);
        }
    }
    return tokens;
}

// "m" and "mm" mean minutes right after an hour or right before a second.
void resolveMinutes(QList<Token>& tokens) {
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (tokens.at(i).kind != Token::Month || tokens.at(i).length > 2)
            continue;
        qsizetype before = i - 1;
        while (before >= 0 && tokens.at(before).kind == Token::Literal)
            --before;
        qsizetype after = i + 1;
        while (after < tokens.size() && tokens.at(after).kind == Token::Literal)
            ++after;
        if ((before >= 0 && tokens.at(before).kind == Token::Hour) ||
            (after < tokens.size() && tokens.at(after).kind == Token::Second))
            tokens[i].kind = Token::Minute;
    }
}

QString padded(int value, int length) {
    return QString::number(value).rightJustified(length, u'0');
}

QString amPm(const Token& token, const QTime& time) {
    const bool pm = time.hour() >= 12;
    const QString text =
        token.length == 3 ? token.text.mid(pm ? 2 : 0, 1) : token.text.mid(pm ? 3 : 0, 2);
    return text;
}

QString rendered(const Token& token, const QDateTime& value, bool twelveHour) {
    const QDate date = value.date();
    const QTime time = value.time();
    const QLocale& english = QLocale::c();
    switch (token.kind) {
        case Token::Literal:
            return token.text;
        case Token::Day:
            if (token.length >= 3)
                return english.dayName(date.dayOfWeek(), token.length == 3 ? QLocale::ShortFormat
                                                                           : QLocale::LongFormat);
            return padded(date.day(), token.length);
        case Token::Month:
            if (token.length >= 3)
                return english.monthName(
                    date.month(), token.length == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            return padded(date.month(), token.length);
        case Token::Minute:
            return padded(time.minute(), token.length);
        case Token::Year:
            return token.length <= 2 ? padded(date.year() % 100, 2) : padded(date.year(), 4);
        case Token::Hour: {
            const int hour =
                twelveHour ? (time.hour() % 12 == 0 ? 12 : time.hour() % 12) : time.hour();
            return padded(hour, qMin(token.length, 2));
        }
        case Token::Second:
            return padded(time.second(), qMin(token.length, 2));
        case Token::Fraction:
            return padded(time.msec() * 1000, 6).left(qMin(token.length, 6));
        case Token::AmPm:
            return amPm(token, time);
    }
    return {};
}

}  // namespace

struct DateFormat::Private {
    QList<Token> tokens;
    bool twelveHour = false;
    QString nullText;  // null when the mask has no second section
};

DateFormat::DateFormat(const QString& mask) : d(std::make_unique<Private>()) {
    const QStringList sections = maskSections(mask);
    d->tokens = tokenize(sections.first());
    resolveMinutes(d->tokens);
    for (const Token& token : d->tokens)
        d->twelveHour = d->twelveHour || token.kind == Token::AmPm;
    if (sections.size() > 1) {
        d->nullText = QString("");
        for (const Token& token : tokenize(sections.at(1)))
            d->nullText += token.kind == Token::Literal ? token.text : QString();
    }
}

DateFormat::~DateFormat() = default;

DateFormat::DateFormat(const DateFormat& other) : d(std::make_unique<Private>(*other.d)) {}

DateFormat& DateFormat::operator=(const DateFormat& other) {
    *d = *other.d;
    return *this;
}

QString DateFormat::format(const QDateTime& value) const {
    if (!value.isValid())
        return formatNull();
    QString text("");
    for (const Token& token : d->tokens)
        text += rendered(token, value, d->twelveHour);
    return text;
}

QString DateFormat::format(const QDate& value) const {
    return value.isValid() ? format(QDateTime(value, QTime(0, 0), Qt::UTC)) : formatNull();
}

QString DateFormat::format(const QTime& value) const {
    return value.isValid() ? format(QDateTime(QDate(1900, 1, 1), value, Qt::UTC)) : formatNull();
}

QString DateFormat::formatNull() const {
    return d->nullText;
}

}  // namespace platform
