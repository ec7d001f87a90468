#pragma once

#include <QVariant>

#include <vector>

#include "platform/dw/ExpressionAggregateCache.h"
#include "platform/dw/ExpressionContext.h"
#include "platform/dw/ExpressionNode.h"

namespace platform {

// Walks a parsed tree for one row. `columns` holds the bound column number of every column slot.
class ExpressionEvaluator {
  public:
    ExpressionEvaluator(const ExpressionContext& context, const std::vector<int>& columns,
                        ExpressionAggregateCache& cache)
        : context_(context), columns_(columns), cache_(cache) {}

    QVariant evaluate(const ExpressionNode& node, int row);

  private:
    QVariant logical(const ExpressionNode& node, int row);
    QVariant binary(const ExpressionNode& node, int row);
    QVariant call(const ExpressionNode& node, int row);
    QVariant aggregate(const ExpressionNode& node, int row);
    QVariant computeAggregate(const ExpressionNode& node, int first, int last);

    const ExpressionContext& context_;
    const std::vector<int>& columns_;
    ExpressionAggregateCache& cache_;
};

}  // namespace platform
