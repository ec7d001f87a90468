#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

#include "platform/dw/ExpressionContext.h"
#include "platform/dw/ExpressionError.h"

namespace platform {

// An expression of the DataWindow language (filters, finds, sort keys, validation rules,
// computed fields, property expressions), parsed once and evaluated per row.
//
// Values: null (an invalid QVariant), bool, qint64, platform::Decimal, double, QString, QDate,
// QTime (now()). Literals: 12 is whole, 1.5 an exact decimal, 1e3 a double; strings in '...' or
// "..." with the run-time's ~ escapes. Null in arithmetic, concatenation and functions gives
// null (isnull() excepted); comparisons with null are null; and/or/not are three-valued; if()
// takes the else branch for a null condition. Division by zero gives null. A type the operation
// does not take (text * 2) gives null. Aggregates (sum, avg, count, max, min ... for all / for
// group N) skip nulls; sum of nothing is 0, avg/max/min of nothing null; each is computed once
// per range and reused until the context's dataVersion() changes.
class Expression {
  public:
    // The empty expression: evaluates to null.
    Expression();
    ~Expression();
    Expression(const Expression& other);
    Expression& operator=(const Expression& other);
    Expression(Expression&& other) noexcept;
    Expression& operator=(Expression&& other) noexcept;

    // Throws ExpressionError for a malformed text. A text of blanks gives the empty expression.
    static Expression parse(const QString& text);
    // parse() then bind().
    static Expression compile(const QString& text, const ExpressionContext& context);

    // Looks the column names up in `context` (once; evaluation then goes by number). Throws
    // ExpressionError naming the first unknown column. Bind again after the columns change.
    void bind(const ExpressionContext& context);

    QString text() const;
    bool isEmpty() const;
    // The bound number of the column when the expression is that column alone; 0 otherwise.
    int soleColumn() const;
    // The column names as written, in order of appearance ("#n" references are not names).
    QStringList columnNames() const;

    // The value for `row` (1-based) of `context`. Throws std::logic_error when the expression
    // names columns and has not been bound.
    QVariant evaluate(const ExpressionContext& context, int row) const;
    // As evaluate(), without a copy of a value the context stores (a bare column, see
    // ExpressionContext::storedValue) or of a literal: the result is that value or `scratch`,
    // valid while neither the context's rows nor `scratch` change.
    const QVariant& evaluate(const ExpressionContext& context, int row, QVariant& scratch) const;
    // For filters, finds and rules: true only when the value is the bool true.
    bool isTrue(const ExpressionContext& context, int row) const;

  private:
    struct Private;
    std::unique_ptr<Private> d;
};

}  // namespace platform
