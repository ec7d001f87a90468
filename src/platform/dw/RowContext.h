#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

#include "platform/dw/DataWindowDefinition.h"
#include "platform/dw/Expression.h"
#include "platform/dw/ExpressionContext.h"
#include "platform/dw/Row.h"

namespace platform {

// What expressions read of a DataWindow: the rows of one buffer, the columns of the definition
// numbered from 1, then the computed fields. Group ranges are worked out from the group columns
// once per data version.
class RowContext : public ExpressionContext {
  public:
    RowContext(const DataWindowDefinition& definition, const RowList& rows, const quint64& version);

    // Binds the computed fields' expressions; one that does not compile reads as null.
    void bindComputes();

    int columnIndex(const QString& name) const override;
    QVariant value(int row, int column) const override;
    std::optional<QAnyStringView> storedText(int row, int column) const override;
    std::optional<ItemView> storedNumber(int row, int column) const override;
    int rowCount() const override { return static_cast<int>(rows_.size()); }
    int currentRow() const override { return currentRow_; }
    quint64 dataVersion() const override { return version_; }
    std::pair<int, int> groupRange(int level, int row) const override;
    // The outermost group level (1 = outermost) that begins at `row`, the first row beginning
    // them all; 0 when none does, and for a definition without groups.
    int groupBreak(int row) const;
    QString editText() const override { return editText_; }
    int page(int row) const override { return pageOf ? pageOf(row) : 1; }
    int pageCount() const override { return countPages ? countPages() : 1; }
    QString describe(const QString& property) const override;

    void setCurrentRow(int row) { currentRow_ = row; }
    // While a typed value is checked: gettext() is `text` and the column reads `value`.
    void setEdit(int row, int column, const QString& text, const QVariant& value);
    void clearEdit();

    std::function<int(int row)> pageOf;
    std::function<int()> countPages;
    std::function<QString(const QString&)> describer;

  private:
    // Row `row` (1-based, within the buffer), the rows ahead loaded when it follows the one
    // read before.
    const Row& rowAt(int row) const;
    void readAhead(int row, int step) const;
    void computeGroups() const;
    static bool sameValue(const Row& a, const Row& b, int column);

    const DataWindowDefinition& definition_;
    const RowList& rows_;
    const quint64& version_;
    int currentRow_ = 0;
    QString editText_;
    int editRow_ = 0;
    int editColumn_ = 0;
    QVariant editValue_;
    std::vector<int> computeObjects_;
    std::vector<Expression> computes_;
    // Per group level, the first and last row of the group that holds each row.
    mutable std::vector<std::vector<int>> groupStarts_;
    mutable std::vector<std::vector<int>> groupEnds_;
    mutable quint64 groupVersion_ = ~quint64(0);
    mutable int groupRows_ = -1;
    mutable int lastRead_ = 0;
};

}  // namespace platform
