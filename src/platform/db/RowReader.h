#pragma once

#include <QVariantList>

#include <functional>

namespace platform {

// Takes one row of a result as it is read, its values converted as Transaction describes. The
// list is reused for the next row: the reader may take its values (or the list) away.
using RowReader = std::function<void(QVariantList& values)>;

}  // namespace platform
