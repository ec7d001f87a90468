#pragma once

#include <QList>
#include <QVariant>

#include <span>
#include <vector>

#include "platform/db/ItemView.h"
#include "platform/dw/ColumnDefinition.h"
#include "platform/dw/RowBlockPool.h"
#include "platform/dw/RowValues.h"
#include "platform/dw/RowWriter.h"

namespace platform {

// Packs retrieved rows, each value given its column's type, into blocks of a pool of its own.
// Most values have their type already and are packed as they were read; only the others are
// converted. A column often holds one number on every row (the retrieval argument, a group's
// code), so a number equal to the one converted last in its column is not converted again.
class RowConformer {
  public:
    explicit RowConformer(const QList<ColumnDefinition>& columns);

    // The first columns' values of `items`, which holds at least one per column.
    RowValues conform(std::span<const ItemView> items);

  private:
    const QList<ColumnDefinition>& columns_;
    RowWriter row_;
    std::vector<QVariant> converted_;
    // The number each column converted last, if it was one: a text's view would not outlive its
    // row.
    std::vector<ItemView> convertedFrom_;
    RowBlockPool pool_;
};

}  // namespace platform
