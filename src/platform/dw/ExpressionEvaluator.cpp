/*
 * Walks the tree of a parsed expression for one row and computes its value. evaluate() yields a
 * value, operand() a reference that avoids copies, and condition() a three-valued truth; they call
 * one another down the tree. Column nodes carry a slot into columns_, which holds the numbers
 * found by binding. Aggregates go through cache_, which must have been refreshed for this context
 * beforehand because its vector is indexed by slot without a check.
 */
#include "platform/dw/ExpressionEvaluator.h"

#include <QVarLengthArray>

#include <optional>

#include "platform/dw/ExpressionAccumulator.h"
#include "platform/dw/ExpressionFunctions.h"
#include "platform/dw/ExpressionValue.h"

namespace platform {

using Kind = ExpressionValue::Kind;
using Node = ExpressionNode;

QVariant ExpressionEvaluator::evaluate(const ExpressionNode& node, int row) {
    switch (node.kind) {
        case Node::Kind::Literal:
            return node.value;
        case Node::Kind::Column:
            return column(node, row);
        case Node::Kind::Negate: {
            QVariant scratch;
            return ExpressionValue::negate(operand(*node.children[0], row, scratch));
        }
        case Node::Kind::Not:
            return truth(condition(node, row));
        case Node::Kind::Binary:
            // Relies on the order of the Op enumerators: arithmetic ones stand before Equal,
            // comparisons and and/or from Equal on.
            return node.op < Node::Op::Equal ? arithmetic(node, row) : truth(condition(node, row));
        case Node::Kind::If:
            // Only the chosen branch is evaluated; a null condition takes children[2], the else
            // branch.
            return evaluate(
                *node.children[condition(*node.children[0], row).value_or(false) ? 1 : 2], row);
        case Node::Kind::Call:
            return call(node, row);
        case Node::Kind::Aggregate:
            return aggregate(node, row);
    }
    return {};
}

// The result refers to the tree, the context or scratch, so two operands in use together need a
// scratch each.
const QVariant& ExpressionEvaluator::operand(const ExpressionNode& node, int row,
                                             QVariant& scratch) {
    if (node.kind == Node::Kind::Literal)
        return node.value;
    if (node.kind == Node::Kind::Column) {
        if (const QVariant* stored = context_.storedValue(row, columns_[node.slot]))
            return *stored;
    }
    scratch = evaluate(node, row);
    return scratch;
}

QVariant ExpressionEvaluator::column(const ExpressionNode& node, int row) const {
    const int number = columns_[node.slot];
    if (const QVariant* stored = context_.storedValue(row, number))
        return *stored;
    // Only value() results are normalized; storedValue() promises items already in that form.
    return ExpressionValue::normalized(context_.value(row, number));
}

// A text literal, or a column's text where the context stores it; nullopt for anything else.
std::optional<QAnyStringView> ExpressionEvaluator::textOperand(const ExpressionNode& node,
                                                               int row) const {
    if (node.kind == Node::Kind::Literal && ExpressionValue::kindOf(node.value) == Kind::Text)
        return QAnyStringView(ExpressionValue::textOf(node.value));
    if (node.kind == Node::Kind::Column)
        return context_.storedText(row, columns_[node.slot]);
    return std::nullopt;
}

// Handles not, and/or and comparisons itself and passes the rest to operand(). evaluate() sends
// only those same nodes back here, so the two cannot call each other endlessly on one node.
std::optional<bool> ExpressionEvaluator::condition(const ExpressionNode& node, int row) {
    if (node.kind == Node::Kind::Not) {
        const std::optional<bool> operand = condition(*node.children[0], row);
        // Not of null stays null.
        return operand ? std::optional<bool>(!*operand) : std::nullopt;
    }
    if (node.kind == Node::Kind::Binary && (node.op == Node::Op::And || node.op == Node::Op::Or))
        return logical(node, row);
    if (node.kind == Node::Kind::Binary && node.op >= Node::Op::Equal)
        return comparison(node, row);
    QVariant scratch;
    return ExpressionValue::toCondition(operand(node, row, scratch));
}

QVariant ExpressionEvaluator::truth(std::optional<bool> condition) {
    return condition ? QVariant(*condition) : QVariant();
}

// Three-valued: false and anything is false, true or anything is true, otherwise null decides.
std::optional<bool> ExpressionEvaluator::logical(const ExpressionNode& node, int row) {
    // The operand value that settles the result alone: true for or, false for and.
    const bool decisive = node.op == Node::Op::Or;
    const std::optional<bool> left = condition(*node.children[0], row);
    // A null left side equals neither bool, so the right side is still evaluated: null and false
    // gives false, null and true gives null. A decisive left side skips the right one.
    if (left == decisive)
        return decisive;
    const std::optional<bool> right = condition(*node.children[1], row);
    if (right == decisive)
        return decisive;
    // Both sides are known and neither is decisive, so the result is the opposite value.
    if (left && right)
        return !decisive;
    return std::nullopt;
}

std::optional<bool> ExpressionEvaluator::comparison(const ExpressionNode& node, int row) {
    const bool equality = node.op == Node::Op::Equal || node.op == Node::Op::NotEqual;
    // Texts are equal when their characters are; stored ones are compared where they lie.
    if (equality) {
        // Applies only when both sides offer text. A null item offers none and falls through to
        // equals(), which can answer null.
        if (const auto a = textOperand(*node.children[0], row)) {
            if (const auto b = textOperand(*node.children[1], row))
                return QAnyStringView::equal(*a, *b) == (node.op == Node::Op::Equal);
        }
    }
    QVariant left;
    QVariant right;
    const QVariant& a = operand(*node.children[0], row, left);
    const QVariant& b = operand(*node.children[1], row, right);
    if (equality) {
        const std::optional<bool> same = ExpressionValue::equals(a, b);
        if (!same)
            return std::nullopt;
        // Serves both operators: for NotEqual the right-hand side is false, which inverts the
        // answer.
        return *same == (node.op == Node::Op::Equal);
    }
    const std::optional<int> order = ExpressionValue::compare(a, b);
    if (!order)
        return std::nullopt;
    switch (node.op) {
        case Node::Op::Less:
            return *order < 0;
        case Node::Op::Greater:
            return *order > 0;
        case Node::Op::LessEqual:
            return *order <= 0;
        // Greater-or-equal; condition() has already sent and/or to logical().
        default:
            return *order >= 0;
    }
}

QVariant ExpressionEvaluator::arithmetic(const ExpressionNode& node, int row) {
    QVariant left;
    QVariant right;
    const QVariant& a = operand(*node.children[0], row, left);
    const QVariant& b = operand(*node.children[1], row, right);
    switch (node.op) {
        case Node::Op::Add:
            return ExpressionValue::add(a, b);
        case Node::Op::Subtract:
            return ExpressionValue::subtract(a, b);
        case Node::Op::Multiply:
            return ExpressionValue::multiply(a, b);
        case Node::Op::Divide:
            return ExpressionValue::divide(a, b);
        // The power operator, the one arithmetic operator left.
        default:
            return ExpressionValue::power(a, b);
    }
}

QVariant ExpressionEvaluator::call(const ExpressionNode& node, int row) {
    // Up to four arguments fit without a heap allocation.
    QVarLengthArray<QVariant, 4> args;
    for (const auto& child : node.children) {
        args.append(evaluate(*child, row));
        // Stops at the first null, leaving later arguments unevaluated. A function that must see
        // nulls, such as isnull(), needs this flag off.
        if (node.function->nullGivesNull && ExpressionValue::kindOf(args.back()) == Kind::Null)
            return {};
    }
    return node.function->call(context_, row, std::span<const QVariant>(args.data(), args.size()));
}

QVariant ExpressionEvaluator::aggregate(const ExpressionNode& node, int row) {
    // Level 0 means all rows; other levels take the group around the current row.
    const auto [first, last] = node.groupLevel == 0 ? std::pair(1, context_.rowCount())
                                                    : context_.groupRange(node.groupLevel, row);
    // Keyed by the first row of the range: with a group of rows 4 to 9, row 4 stores the result
    // under 4 and rows 5 to 9 find it there.
    std::unordered_map<int, QVariant>& results = cache_.values[node.slot];
    const auto found = results.find(first);
    if (found != results.end())
        return found->second;
    QVariant result = computeAggregate(node, first, last);
    results.emplace(first, result);
    return result;
}

// Goes through the range once. An empty range, such as 1 to 0 without rows, skips the loop and
// gives sum 0, count 0 and null for the others.
QVariant ExpressionEvaluator::computeAggregate(const ExpressionNode& node, int first, int last) {
    const ExpressionNode& argument = *node.children[0];
    ExpressionAccumulator total;
    QVariant extreme;
    qint64 values = 0;
    QVariant scratch;
    const bool adding =
        node.aggregate == Node::Aggregate::Sum || node.aggregate == Node::Aggregate::Avg;
    // Stays 0 unless the argument is a bare column, since only then can a stored number stand for
    // it.
    const int column = argument.kind == Node::Kind::Column ? columns_[argument.slot] : 0;
    for (int r = first; r <= last; ++r) {
        if (adding && column > 0) {
            // Without a stored number, as for a null item, the general path below decides, and
            // add() skips what is not a number.
            if (const std::optional<ItemView> number = context_.storedNumber(r, column)) {
                total.addNumber(*number);
                continue;
            }
        }
        const QVariant& value = operand(argument, r, scratch);
        switch (node.aggregate) {
            case Node::Aggregate::Sum:
            case Node::Aggregate::Avg:
                total.add(value);
                break;
            case Node::Aggregate::Count:
                // Counts any non-null value, texts included, unlike the accumulator's own count.
                values += ExpressionValue::kindOf(value) == Kind::Null ? 0 : 1;
                break;
            case Node::Aggregate::Max:
            case Node::Aggregate::Min: {
                if (ExpressionValue::kindOf(value) == Kind::Null)
                    break;
                const int wanted = node.aggregate == Node::Aggregate::Max ? 1 : -1;
                // The first non-null value becomes the extreme. Later ones replace it only when
                // compare() returns exactly 1 for max or -1 for min, so ties and values without an
                // order leave it alone.
                if (ExpressionValue::kindOf(extreme) == Kind::Null ||
                    ExpressionValue::compare(value, extreme) == wanted)
                    extreme = value;
                break;
            }
        }
    }
    switch (node.aggregate) {
        case Node::Aggregate::Sum:
            return total.sum();
        case Node::Aggregate::Avg:
            // Divides by the numbers added, not the rows: 10, null and 20 give 30 / 2 = 15. With
            // no numbers the average is null.
            return total.count() == 0 ? QVariant()
                                      : ExpressionValue::divide(total.sum(), total.count());
        case Node::Aggregate::Count:
            return values;
        default:
            // If the range held only nulls, extreme is still an invalid QVariant, that is, null.
            return ExpressionValue::normalized(extreme);
    }
}

}  // namespace platform
