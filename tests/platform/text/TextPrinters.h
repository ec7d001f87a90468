#pragma once

#include <QString>

#include <ostream>

#include "platform/text/Decimal.h"

// Readable values in failure messages: QString as quoted UTF-8 (or NULL), Decimal as its text.
inline void PrintTo(const QString& text, std::ostream* out) {
    if (text.isNull())
        *out << "NULL";
    else
        *out << '"' << text.toStdString() << '"';
}

namespace platform {
inline void PrintTo(const Decimal& value, std::ostream* out) {
    *out << value.toString().toStdString();
}
}  // namespace platform
