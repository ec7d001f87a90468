#pragma once

#include <QString>
#include <QVariant>

#include <vector>

#include "platform/dw/Expression.h"
#include "platform/dw/ExpressionContext.h"

namespace platform {

// A sort text of the run-time: keys separated by commas, each a column name or an expression
// followed by A (ascending) or D (descending), case-insensitive: "pp A,gg A", "dj D,PP A,gg A".
// A key without a direction is ascending.
//
// Order of values: null first (last when descending), then by value: numbers by value across
// their kinds, text by its GBK bytes (so GB2312 Chinese sorts in pinyin order, close to SQL
// Server's Chinese collation), dates and times by time. Keys of different kinds (text in one
// row, a number in another) order by kind: bool, number, text, date, time. Rows whose keys are
// all equal keep their order.
class SortCriteria {
  public:
    struct Key {
        Expression expression;
        bool descending = false;
    };

    // No keys: sorting keeps the rows as they are.
    SortCriteria() = default;
    // Throws ExpressionError (position within the whole text) for a malformed key.
    static SortCriteria parse(const QString& text);

    // Binds every key's columns; throws ExpressionError for an unknown column.
    void bind(const ExpressionContext& context);

    QString text() const { return text_; }
    bool isEmpty() const { return keys_.empty(); }
    const std::vector<Key>& keys() const { return keys_; }

    // The rows 1..rowCount() of `context` in sorted order (stable), each key evaluated once per
    // row.
    std::vector<int> sortedRows(const ExpressionContext& context) const;

    // -1, 0 or 1 in the order described above (ascending).
    static int compareValues(const QVariant& a, const QVariant& b);

  private:
    QString text_;
    std::vector<Key> keys_;
};

}  // namespace platform
