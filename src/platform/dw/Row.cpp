#include "platform/dw/Row.h"

namespace platform {

bool Row::changeStatus(RowStatus to) {
    const RowStatus from = status;
    if (from == to)
        return true;
    switch (to) {
        case RowStatus::NotModified:
            if (from == RowStatus::New)
                return false;
            if (from == RowStatus::NewModified) {
                status = RowStatus::New;
                modified.clear();
            } else {
                markStored();
            }
            return true;
        case RowStatus::DataModified:
            status = from == RowStatus::New ? RowStatus::NewModified : RowStatus::DataModified;
            if (from == RowStatus::NotModified && originals.isEmpty())
                originals = values;
            return true;
        case RowStatus::New:
            if (from == RowStatus::NewModified)
                return false;
            status = from == RowStatus::DataModified ? RowStatus::NewModified : RowStatus::New;
            return true;
        case RowStatus::NewModified:
            status = RowStatus::NewModified;
            return true;
    }
    return false;
}

bool Row::changeItemStatus(int index, RowStatus to) {
    if (to == RowStatus::DataModified) {
        set(index, values[index]);
        return true;
    }
    if (to != RowStatus::NotModified)
        return false;
    if (!modified.empty())
        modified[static_cast<size_t>(index)] = false;
    return true;
}

}  // namespace platform
