#pragma once

#include <memory>
#include <vector>

#include "platform/dw/ExpressionNode.h"

namespace platform {

// A parsed expression: its tree (null for an empty text), the column nodes by binding slot and
// the number of aggregate caches it needs.
struct ExpressionProgram {
    std::unique_ptr<const ExpressionNode> root;
    std::vector<const ExpressionNode*> columns;
    int aggregateCount = 0;
};

}  // namespace platform
