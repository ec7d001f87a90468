#pragma once

#include "platform/dw/Row.h"

namespace platform {

// Empties `rows`, freeing them in the order they lie in memory rather than the order of the
// list: after a sort the list's order jumps about the memory, and freeing in it would cost a
// cache miss or more for every row. Linear in the number of rows.
void releaseInMemoryOrder(RowList& rows);

}  // namespace platform
