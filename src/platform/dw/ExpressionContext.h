#pragma once

#include <QAnyStringView>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

#include "platform/db/ItemView.h"

namespace platform {

// What an expression reads while it is evaluated: the rows of one buffer (the primary buffer of a
// DataWindow, or a test's table), numbered from 1 as the run-time numbers them.
class ExpressionContext {
  public:
    virtual ~ExpressionContext() = default;

    // 1-based number of the column (or computed field) called `name`, compared case-insensitively;
    // 0 when there is none. Called once when an expression is bound, never per row.
    virtual int columnIndex(const QString& name) const = 0;

    // Value of column `column` (1-based, as columnIndex gives it) in row `row` (1-based). A null
    // QVariant for a null item; decimal columns give platform::Decimal, long columns qint64,
    // number columns double, char columns QString, date columns QDate, datetime columns QDateTime.
    virtual QVariant value(int row, int column) const = 0;

    // The item value() gives, as the context holds it, when it is already in the form value()
    // describes (a null item as an invalid QVariant, whole numbers as qint64): evaluation then
    // reads it in place instead of copying it. nullptr otherwise; then value() is used.
    virtual const QVariant* storedValue(int row, int column) const { return nullptr; }

    // The characters of a text item (a non-null QString of value()) where the context holds
    // them, valid while its rows do not change; nullopt otherwise, then value() is used.
    virtual std::optional<QAnyStringView> storedText(int row, int column) const {
        return std::nullopt;
    }

    // A number item (whole number, decimal or double) as the context holds it, for aggregates
    // that add a column up without a QVariant per row; nullopt otherwise, then value() is used.
    virtual std::optional<ItemView> storedNumber(int row, int column) const { return std::nullopt; }

    virtual int rowCount() const = 0;

    // The row with the focus; 0 when there is none.
    virtual int currentRow() const = 0;

    // Changes whenever a value, the row set or the row order changes. Aggregates are computed once
    // per data version and reused for every row of an evaluation pass.
    virtual quint64 dataVersion() const = 0;

    // First and last row of the group of level `level` (1 = outermost) that holds `row`. Without
    // groups every row is in one group.
    virtual std::pair<int, int> groupRange(int level, int row) const { return {1, rowCount()}; }

    // The text being typed into the current item (gettext()), for validation rules.
    virtual QString editText() const { return {}; }

    // Page of `row` in the laid-out report, and the number of pages; 1 and 1 before pagination.
    virtual int page(int row) const { return 1; }
    virtual int pageCount() const { return 1; }

    // describe() inside an expression; "!" for a property that does not exist.
    virtual QString describe(const QString& property) const { return QStringLiteral("!"); }

    // today() and now(); default from platform::host().
    virtual QDate today() const;
    virtual QDateTime now() const;
};

}  // namespace platform
