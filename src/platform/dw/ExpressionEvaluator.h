#pragma once

#include <QAnyStringView>
#include <QVariant>

#include <optional>
#include <vector>

#include "platform/dw/ExpressionAggregateCache.h"
#include "platform/dw/ExpressionContext.h"
#include "platform/dw/ExpressionNode.h"

namespace platform {

// Walks a parsed tree for one row. `columns` holds the bound column number of every column slot.
// Literals and the items the context stores are read in place, never copied, until a result
// is made of them.
class ExpressionEvaluator {
  public:
    ExpressionEvaluator(const ExpressionContext& context, const std::vector<int>& columns,
                        ExpressionAggregateCache& cache)
        : context_(context), columns_(columns), cache_(cache) {}

    QVariant evaluate(const ExpressionNode& node, int row);
    // The value of `node` for `row`: a literal or a stored item in place, anything else
    // evaluated into `scratch`.
    const QVariant& operand(const ExpressionNode& node, int row, QVariant& scratch);
    // The value of `node` as a condition (nullopt for null and for what is not a bool);
    // comparisons and and/or/not give it without making a value.
    std::optional<bool> condition(const ExpressionNode& node, int row);

  private:
    static QVariant truth(std::optional<bool> condition);
    QVariant column(const ExpressionNode& node, int row) const;
    std::optional<QAnyStringView> textOperand(const ExpressionNode& node, int row) const;
    std::optional<bool> logical(const ExpressionNode& node, int row);
    std::optional<bool> comparison(const ExpressionNode& node, int row);
    QVariant arithmetic(const ExpressionNode& node, int row);
    QVariant call(const ExpressionNode& node, int row);
    QVariant aggregate(const ExpressionNode& node, int row);
    QVariant computeAggregate(const ExpressionNode& node, int first, int last);

    const ExpressionContext& context_;
    const std::vector<int>& columns_;
    ExpressionAggregateCache& cache_;
};

}  // namespace platform
