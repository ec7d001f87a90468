#pragma once

#include <QDate>
#include <QLatin1StringView>
#include <QStringView>
#include <QVariant>

#include <variant>

#include "platform/text/Decimal.h"

namespace platform {

// One item of a row, read from a result or a buffer without copying its text: null, a whole
// number, a double, a decimal, a valid date, a text (in place, Latin-1 or UTF-16), or any other
// value as a QVariant. A text view lives as long as the text it looks at.
using ItemView = std::variant<std::monostate, qint64, double, Decimal, QDate, QLatin1StringView,
                              QStringView, QVariant>;

// The view of `value`; a text view looks into `value` itself.
ItemView itemView(const QVariant& value);
// The value the view shows, its text copied.
QVariant toVariant(const ItemView& item);

}  // namespace platform
