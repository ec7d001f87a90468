#include "catalogue/uf_cb.h"

namespace {

// Ten distinct letters, the first for the digit 0; neither "Z" nor "X" is among them.
constexpr char16_t alphabet[] = u"BLACKHORSE";
constexpr char16_t point = u'Z';
constexpr char16_t minus = u'X';

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

QChar letter(QChar digit) {
    return QChar(alphabet[digit.unicode() - u'0']);
}

}  // namespace

QString uf_cb(const QString& scb) {
    const qsizetype dot = scb.indexOf(u'.');
    const QStringView whole = QStringView(scb).left(dot < 0 ? scb.size() : dot);
    const QStringView decimals = dot < 0 ? QStringView() : QStringView(scb).mid(dot + 1, 2);
    QString code;
    code.reserve(whole.size() + 3);
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (i == 0 && whole.at(i) == u'-')
            code.append(QChar(minus));
        else if (isDigit(whole.at(i)))
            code.append(letter(whole.at(i)));
    }
    code.append(QChar(point));
    for (qsizetype i = 0; i < 2; ++i) {
        const bool given = i < decimals.size() && isDigit(decimals.at(i));
        code.append(letter(given ? decimals.at(i) : QChar(u'0')));
    }
    return code;
}
