#include "platform/dw/print/DisplayText.h"

#include "platform/dw/ExpressionValue.h"
#include "platform/text/Strings.h"

namespace platform {

namespace {

// Text through a text format: each '@' shows the text's next character, any other character
// stands as written, so "*********" shows a password as nine asterisks.
QString textThroughFormat(const QString& text, const QString& format) {
    QString shown;
    qsizetype next = 0;
    for (QChar c : format) {
        if (c != u'@')
            shown += c;
        else if (next < text.size())
            shown += text[next++];
    }
    return shown;
}

}  // namespace

QString displayText(const QVariant& value, const QString& format) {
    if (value.isNull())
        return {};
    const QString f = format.trimmed();
    if (f.isEmpty() || f.compare(u"[general]", Qt::CaseInsensitive) == 0)
        return ExpressionValue::toText(value);
    switch (ExpressionValue::kindOf(value)) {
        case ExpressionValue::Kind::Long:
            return string(value.toLongLong(), format);
        case ExpressionValue::Kind::Decimal:
            return string(value.value<Decimal>(), format);
        case ExpressionValue::Kind::Double:
            return string(value.toDouble(), format);
        case ExpressionValue::Kind::Date:
            return string(value.toDate(), format);
        case ExpressionValue::Kind::DateTime:
            return string(value.toDateTime(), format);
        case ExpressionValue::Kind::Time:
            return string(value.toTime(), format);
        case ExpressionValue::Kind::Text:
            return textThroughFormat(value.toString(), format);
        default:
            return ExpressionValue::toText(value);
    }
}

}  // namespace platform
