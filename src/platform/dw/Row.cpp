#include "platform/dw/Row.h"

namespace platform {

Row::Changes& Row::changed() {
    if (!changes)
        changes = std::make_unique<Changes>();
    return *changes;
}

void Row::keepOriginals() {
    Changes& kept = changed();
    if (kept.originals.isEmpty())
        kept.originals = values;
}

void Row::set(int index, const QVariant& value) {
    if (!isNew())
        keepOriginals();
    ItemFlags& modified = changed().modified;
    if (modified.empty())
        modified.assign(static_cast<size_t>(values.size()), false);
    modified.set(static_cast<size_t>(index), true);
    values.set(index, value);
    if (status == RowStatus::NotModified)
        status = RowStatus::DataModified;
    else if (status == RowStatus::New)
        status = RowStatus::NewModified;
}

void Row::markStored() {
    status = RowStatus::NotModified;
    if (!changes)
        return;
    if (changes->written) {
        changes->originals = RowValues();
        changes->modified.clear();
    } else {
        changes.reset();
    }
}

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
                if (changes)
                    changes->modified.clear();
            } else {
                markStored();
            }
            return true;
        case RowStatus::DataModified:
            status = from == RowStatus::New ? RowStatus::NewModified : RowStatus::DataModified;
            if (from == RowStatus::NotModified)
                keepOriginals();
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
        set(index, values.at(index));
        return true;
    }
    if (to != RowStatus::NotModified)
        return false;
    if (isModified(index))
        changes->modified.set(static_cast<size_t>(index), false);
    return true;
}

}  // namespace platform
