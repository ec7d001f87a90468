#pragma once

#include <QString>

#include <memory>

#include "platform/dw/ExpressionProgram.h"

namespace platform {

// Reads the text of an expression into its tree. Precedence from tightest: unary + and -, ^,
// * and /, + and -, comparisons, not, and, or; binary operators group from the left
// (2^3^2 = 64, -2^2 = 4, as the run-time evaluates them).
class ExpressionParser {
  public:
    // Deepest nesting taken (parentheses, arguments, chains of unary operators, operands of one
    // operator chain); deeper text is a fault rather than a risk to the stack.
    static constexpr int kMaxDepth = 256;

    // Throws ExpressionError with the position of the first fault.
    static std::shared_ptr<const ExpressionProgram> parse(const QString& text);
};

}  // namespace platform
