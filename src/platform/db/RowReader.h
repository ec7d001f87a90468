#pragma once

#include <QVariantList>

#include <functional>
#include <span>

#include "platform/db/ItemView.h"

namespace platform {

// Takes one row of a result as it is read, its values converted as Transaction describes. The
// list is reused for the next row: the reader may take its values (or the list) away.
using RowReader = std::function<void(QVariantList& values)>;

// As RowReader, the row's values given as views, converted alike; the views and the texts they
// look at are valid only during the call.
using ItemReader = std::function<void(std::span<const ItemView> items)>;

}  // namespace platform
