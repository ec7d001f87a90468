#include "platform/dw/print/Code39.h"

#include <QHash>
#include <QPainter>

namespace platform {

namespace {

// Per character its nine elements, bar first, '1' for wide.
const QHash<QChar, QByteArray>& patterns() {
    static const QHash<QChar, QByteArray> table = {
        {u'0', "000110100"}, {u'1', "100100001"}, {u'2', "001100001"}, {u'3', "101100000"},
        {u'4', "000110001"}, {u'5', "100110000"}, {u'6', "001110000"}, {u'7', "000100101"},
        {u'8', "100100100"}, {u'9', "001100100"}, {u'A', "100001001"}, {u'B', "001001001"},
        {u'C', "101001000"}, {u'D', "000011001"}, {u'E', "100011000"}, {u'F', "001011000"},
        {u'G', "000001101"}, {u'H', "100001100"}, {u'I', "001001100"}, {u'J', "000011100"},
        {u'K', "100000011"}, {u'L', "001000011"}, {u'M', "101000010"}, {u'N', "000010011"},
        {u'O', "100010010"}, {u'P', "001010010"}, {u'Q', "000000111"}, {u'R', "100000110"},
        {u'S', "001000110"}, {u'T', "000010110"}, {u'U', "110000001"}, {u'V', "011000001"},
        {u'W', "111000000"}, {u'X', "010010001"}, {u'Y', "110010000"}, {u'Z', "011010000"},
        {u'-', "010000101"}, {u'.', "110000100"}, {u' ', "011000100"}, {u'$', "010101000"},
        {u'/', "010100010"}, {u'+', "010001010"}, {u'%', "000101010"}, {u'*', "010010100"},
    };
    return table;
}

}  // namespace

bool Code39::isBarcodeFace(const QString& face) {
    return face.trimmed().compare(u"3 of 9 Barcode", Qt::CaseInsensitive) == 0;
}

QString Code39::framed(const QString& text) {
    QString kept;
    for (const QChar c : text.toUpper()) {
        if (patterns().contains(c))
            kept += c;
    }
    if (kept.size() >= 2 && kept.startsWith(u'*') && kept.endsWith(u'*'))
        return kept;
    return u'*' + kept + u'*';
}

QList<int> Code39::widths(const QString& text, int ratio) {
    QList<int> result;
    const QString symbols = framed(text);
    for (qsizetype i = 0; i < symbols.size(); ++i) {
        if (i > 0)
            result.append(1);
        for (const char element : patterns().value(symbols[i]))
            result.append(element == '1' ? ratio : 1);
    }
    return result;
}

void Code39::paint(QPainter& painter, const QRectF& area, const QString& text,
                   const QColor& color) {
    const QList<int> elements = widths(text);
    int units = 0;
    for (int width : elements)
        units += width;
    const qreal unit = area.width() > 0 ? area.width() / units : 1.5;
    qreal x = area.left();
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    for (qsizetype i = 0; i < elements.size(); ++i) {
        const qreal width = elements[i] * unit;
        if (i % 2 == 0)
            painter.drawRect(QRectF(x, area.top(), width, area.height()));
        x += width;
    }
    painter.restore();
}

}  // namespace platform
