#pragma once

#include <QString>
#include <QVariant>

namespace platform {

// A value as a column or computed field shows it: through a number or date display format
// ("0.00", "###,###.00", "yyyy/mm/dd"), text through a text format ("@@@-@@@@", "*********"),
// or as string() writes it when the format is empty or "[general]". Null shows as empty text.
QString displayText(const QVariant& value, const QString& format);

}  // namespace platform
