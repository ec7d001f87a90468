#include "platform/dw/Quote.h"

namespace platform {

QString quoteString(const QString& value) {
    QString quoted;
    quoted.reserve(value.size() + 2);
    quoted += u'\'';
    for (const QChar c : value) {
        if (c == u'~' || c == u'\'')
            quoted += u'~';
        quoted += c;
    }
    quoted += u'\'';
    return quoted;
}

}  // namespace platform
