#pragma once

#include <QVariant>

#include <unordered_map>
#include <vector>

#include "platform/dw/ExpressionContext.h"

namespace platform {

// Results of the aggregates of one expression, per aggregate and per range (keyed by the range's
// first row), valid while the context and its data version stay the same.
struct ExpressionAggregateCache {
    const ExpressionContext* context = nullptr;
    quint64 dataVersion = 0;
    int rowCount = -1;
    std::vector<std::unordered_map<int, QVariant>> values;

    // Drops every result when `current` is another context or its data has changed since.
    void refresh(const ExpressionContext& current, int aggregates) {
        if (context == &current && dataVersion == current.dataVersion() &&
            rowCount == current.rowCount() && int(values.size()) == aggregates)
            return;
        context = &current;
        dataVersion = current.dataVersion();
        rowCount = current.rowCount();
        values.assign(aggregates, {});
    }
};

}  // namespace platform
