#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace platform {

struct ExpressionFunction;

// One node of a parsed expression. Parsed trees are immutable and shared between copies of an
// Expression; the column bindings and aggregate caches live beside them, indexed by `slot`.
struct ExpressionNode {
    enum class Kind { Literal, Column, Negate, Not, Binary, If, Call, Aggregate };
    // Arithmetic, then comparisons (from Equal on), then and/or.
    enum class Op {
        Add,
        Subtract,
        Multiply,
        Divide,
        Power,
        Equal,
        NotEqual,
        Less,
        Greater,
        LessEqual,
        GreaterEqual,
        And,
        Or
    };
    enum class Aggregate { Sum, Avg, Count, Max, Min };

    Kind kind = Kind::Literal;
    // 1-based character of the text where the node starts.
    int position = 0;
    QVariant value;
    // Column: the name as written (empty for "#n"); Call, Aggregate: the function's name.
    QString name;
    // Column written as "#n".
    int columnNumber = 0;
    // Column: index into the bound column numbers; Aggregate: index into the caches.
    int slot = -1;
    Op op = Op::Add;
    const ExpressionFunction* function = nullptr;
    Aggregate aggregate = Aggregate::Sum;
    // 0 for "for all", else the group level of "for group N".
    int groupLevel = 0;
    // Levels of nodes from this one down (1 for a leaf); the parser keeps it bounded, so that
    // evaluating and freeing a tree never recurse deeper than that.
    int height = 1;
    std::vector<std::unique_ptr<const ExpressionNode>> children;
};

}  // namespace platform
