#pragma once

#include <QVariant>

#include <functional>

#include "platform/db/RowReader.h"

struct pg_result;

namespace platform {

// The rows of a whole PostgreSQL result (libpq's, values as text) read in place: texts, whole
// numbers and NUMERIC values, the most of every result, go to the reader as views of libpq's
// buffer or as numbers, without a QVariant or QString each; text without trailing blanks, NUMERIC
// as a Decimal rounded to the column's declared scale, as ResultReader describes. Every other
// value (dates, floats, booleans, a NUMERIC beyond Decimal) is taken from `otherValue`.
class PostgresRows {
  public:
    // The value in `row` and `column` as ResultReader converts the driver's value.
    using OtherValue = std::function<QVariant(int row, int column)>;

    PostgresRows(const pg_result* result, OtherValue otherValue);

    void readItems(const ItemReader& read) const;

  private:
    enum class Kind { Text, Whole, Numeric, Other };
    struct Column {
        Kind kind = Kind::Other;
        int scale = -1;  // NUMERIC: -1 when not declared
    };

    const pg_result* result_;
    OtherValue otherValue_;
    std::vector<Column> columns_;
};

}  // namespace platform
