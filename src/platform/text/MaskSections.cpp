#include "platform/text/MaskSections.h"

namespace platform {

QStringList maskSections(const QString& mask) {
    QStringList sections{QString("")};
    QChar closing;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        if (!closing.isNull()) {
            closing = c == closing ? QChar() : closing;
        } else if (c == u'"' || c == u'\'') {
            closing = c;
        } else if (c == u'[') {
            closing = u']';
        } else if (c == u'\\' && i + 1 < mask.size()) {
            sections.last().append(c);
            sections.last().append(mask.at(++i));
            continue;
        } else if (c == u';') {
            sections.append(QString(""));
            continue;
        }
        sections.last().append(c);
    }
    return sections;
}

}  // namespace platform
