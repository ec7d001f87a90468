#include "platform/dw/ColumnDefinition.h"

#include <algorithm>

namespace platform {

int ColumnDefinition::editLimit() const {
    if (type.kind != ColumnType::Kind::Char)
        return edit.limit;
    return edit.limit > 0 ? std::min(edit.limit, type.size) : type.size;
}

}  // namespace platform
