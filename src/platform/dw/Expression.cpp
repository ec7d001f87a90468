/*
 * Turns expression text into a program, binds its columns to numbers and evaluates it row by row.
 * The order is parse(), bind(), then evaluate() or isTrue(); an expression without columns can
 * skip bind(). Each evaluation builds a short-lived evaluator over the context, the bound numbers
 * and the aggregate cache, which survives from row to row.
 */
#include "platform/dw/Expression.h"

#include <stdexcept>
#include <vector>

#include "platform/dw/ExpressionAggregateCache.h"
#include "platform/dw/ExpressionEvaluator.h"
#include "platform/dw/ExpressionParser.h"
#include "platform/dw/ExpressionValue.h"

namespace platform {

struct Expression::Private {
    QString text;
    // Copies of an expression share this read-only tree; the column numbers and the cache belong
    // to each copy.
    std::shared_ptr<const ExpressionProgram> program = std::make_shared<ExpressionProgram>();
    std::vector<int> columns;
    bool bound = false;
    // Mutable because const evaluation fills it, so evaluating one Expression from two threads at
    // once would race.
    mutable ExpressionAggregateCache cache;

    ExpressionEvaluator evaluator(const ExpressionContext& context) const {
        if (!bound)
            throw std::logic_error("Expression evaluated before bind(): " + text.toStdString());
        // Must come before any evaluation: it drops stale results and gives the cache one map per
        // aggregate.
        cache.refresh(context, program->aggregateCount);
        return ExpressionEvaluator(context, columns, cache);
    }
};

Expression::Expression() : d(std::make_unique<Private>()) {}

Expression::~Expression() = default;

Expression::Expression(const Expression& other) : d(std::make_unique<Private>(*other.d)) {
    d->cache = {};
}

Expression& Expression::operator=(const Expression& other) {
    if (this != &other) {
        *d = *other.d;
        d->cache = {};
    }
    return *this;
}

// The source receives the fresh Private, so a moved-from expression is a usable empty one and d is
// not null.
Expression::Expression(Expression&& other) noexcept : d(std::make_unique<Private>()) {
    std::swap(d, other.d);
}

Expression& Expression::operator=(Expression&& other) noexcept {
    std::swap(d, other.d);
    return *this;
}

Expression Expression::parse(const QString& text) {
    Expression result;
    result.d->text = text;
    result.d->program = ExpressionParser::parse(text);
    // "1 + 2" is ready at once, while "#3" still needs bind() because it too is listed in columns.
    result.d->bound = result.d->program->columns.empty();
    return result;
}

Expression Expression::compile(const QString& text, const ExpressionContext& context) {
    Expression result = parse(text);
    result.bind(context);
    return result;
}

void Expression::bind(const ExpressionContext& context) {
    // Filled apart from d->columns, so an unknown name throws with the earlier binding intact.
    std::vector<int> columns;
    for (const ExpressionNode* column : d->program->columns) {
        const int number =
            column->columnNumber > 0 ? column->columnNumber : context.columnIndex(column->name);
        if (number <= 0) {
            throw ExpressionError(column->position,
                                  QStringLiteral("unknown column '%1'").arg(column->name));
        }
        columns.push_back(number);
    }
    d->columns = std::move(columns);
    d->bound = true;
    // The same aggregate may now read another column although the context and its data version are
    // unchanged.
    d->cache = {};
}

QString Expression::text() const {
    return d->text;
}

bool Expression::isEmpty() const {
    return d->program->root == nullptr;
}

int Expression::soleColumn() const {
    const ExpressionNode* root = d->program->root.get();
    if (!d->bound || !root || root->kind != ExpressionNode::Kind::Column)
        return 0;
    return d->columns[std::size_t(root->slot)];
}

QStringList Expression::columnNames() const {
    QStringList names;
    for (const ExpressionNode* column : d->program->columns) {
        if (column->columnNumber == 0)
            names.append(column->name);
    }
    return names;
}

QVariant Expression::evaluate(const ExpressionContext& context, int row) const {
    QVariant scratch;
    const QVariant& result = evaluate(context, row, scratch);
    // Only scratch may be moved from; any other result belongs to the context or the program and
    // is copied.
    return &result == &scratch ? std::move(scratch) : result;
}

const QVariant& Expression::evaluate(const ExpressionContext& context, int row,
                                     QVariant& scratch) const {
    if (!d->program->root) {
        // Clears what an earlier row may have left in the caller's scratch.
        scratch.clear();
        return scratch;
    }
    // The reference may outlive the temporary evaluator, since it refers to the program, the
    // context or scratch.
    return d->evaluator(context).operand(*d->program->root, row, scratch);
}

bool Expression::isTrue(const ExpressionContext& context, int row) const {
    if (!d->program->root)
        return false;
    // A null condition counts as false, so a filter drops the row.
    return d->evaluator(context).condition(*d->program->root, row).value_or(false);
}

}  // namespace platform
