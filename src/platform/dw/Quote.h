#pragma once

#include <QString>

namespace platform {

// `value` as a string literal of the expression language, for filter and find texts built from
// data: "pjmc=" + quoteString(name) selects exactly the rows whose pjmc is `name`, whatever
// quotes or tildes it holds. A null value quotes as the empty string.
QString quoteString(const QString& value);

}  // namespace platform
