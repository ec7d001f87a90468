#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/dw/ExpressionContext.h"
#include "platform/dw/ExpressionValue.h"

// Rows in memory for expression tests: named columns, a fixed clock, groups on leading columns
// and a fixed number of rows per page.
class TableContext : public platform::ExpressionContext {
  public:
    TableContext(QStringList columns, std::vector<std::vector<QVariant>> rows = {})
        : columns_(std::move(columns)), rows_(std::move(rows)) {}

    int columnIndex(const QString& name) const override {
        for (int i = 0; i < columns_.size(); ++i) {
            if (columns_[i].compare(name, Qt::CaseInsensitive) == 0)
                return i + 1;
        }
        return 0;
    }

    // A column number past the last column ("#99") reads null, as in a DataWindow.
    QVariant value(int row, int column) const override {
        return column <= columns_.size() ? rows_.at(row - 1).at(column - 1) : QVariant();
    }
    const QVariant* storedValue(int row, int column) const override {
        if (column > columns_.size())
            return nullptr;
        const QVariant& item = rows_.at(row - 1).at(column - 1);
        return readsInPlace_ && platform::ExpressionValue::isNormalized(item) ? &item : nullptr;
    }
    // Texts that Latin-1 can hold as Latin-1 bytes, the others as they are, as a DataWindow's
    // rows keep them.
    std::optional<QAnyStringView> storedText(int row, int column) const override {
        if (!readsInPlace_ || column > columns_.size())
            return std::nullopt;
        const QVariant& item = rows_.at(row - 1).at(column - 1);
        if (platform::ExpressionValue::kindOf(item) != platform::ExpressionValue::Kind::Text)
            return std::nullopt;
        const QString& text = platform::ExpressionValue::textOf(item);
        const bool latin1 =
            std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xff; });
        if (!latin1)
            return QAnyStringView(text);
        const QByteArray& bytes = latin1_.try_emplace({row, column}, text.toLatin1()).first->second;
        return QAnyStringView(QLatin1StringView(bytes));
    }
    int rowCount() const override { return int(rows_.size()); }
    int currentRow() const override { return currentRow_; }
    quint64 dataVersion() const override { return version_; }

    // Level N groups on the first N group columns.
    std::pair<int, int> groupRange(int level, int row) const override {
        int first = row;
        int last = row;
        while (first > 1 && sameGroup(level, first - 1, row))
            --first;
        while (last < rowCount() && sameGroup(level, last + 1, row))
            ++last;
        return {first, last};
    }

    QString editText() const override { return editText_; }
    int page(int row) const override { return (row - 1) / rowsPerPage_ + 1; }
    int pageCount() const override { return rowCount() == 0 ? 1 : page(rowCount()); }
    QString describe(const QString& property) const override {
        return property == QLatin1String("t_1.Text") ? QStringLiteral("标题") : QStringLiteral("!");
    }
    QDate today() const override { return today_; }
    QDateTime now() const override { return QDateTime(QDate(2004, 5, 12), QTime(9, 8, 7, 60)); }

    void setValue(int row, const QString& column, const QVariant& value) {
        rows_.at(row - 1).at(columnIndex(column) - 1) = value;
        latin1_.erase({row, columnIndex(column)});
        ++version_;
    }
    void appendRow(std::vector<QVariant> row) {
        rows_.push_back(std::move(row));
        ++version_;
    }
    void setCurrentRow(int row) { currentRow_ = row; }
    // Offers the items to be read in place, as a DataWindow's rows are; otherwise every item is
    // read through value(), as a copy.
    void setReadsInPlace(bool inPlace) { readsInPlace_ = inPlace; }
    void setToday(QDate date) { today_ = date; }
    void setEditText(const QString& text) { editText_ = text; }
    void setGroupColumns(QStringList names) { groupColumns_ = std::move(names); }
    void setRowsPerPage(int rows) { rowsPerPage_ = rows; }

  private:
    bool sameGroup(int level, int a, int b) const {
        for (int i = 0; i < level && i < groupColumns_.size(); ++i) {
            const int column = columnIndex(groupColumns_[i]);
            if (value(a, column) != value(b, column))
                return false;
        }
        return true;
    }

    QStringList columns_;
    std::vector<std::vector<QVariant>> rows_;
    QStringList groupColumns_;
    QString editText_ = QStringLiteral("");
    int currentRow_ = 1;
    int rowsPerPage_ = 20;
    bool readsInPlace_ = false;
    // The Latin-1 bytes storedText() gives, per row and column.
    mutable std::map<std::pair<int, int>, QByteArray> latin1_;
    QDate today_ = QDate(2004, 5, 12);
    quint64 version_ = 0;
};

#include <gtest/gtest.h>

#include <ostream>

#include "platform/text/Decimal.h"

// An exact amount, "12.50".
inline QVariant amount(const char* text) {
    return QVariant::fromValue(*platform::Decimal::fromString(QString::fromUtf8(text)));
}

inline constexpr qint64 rgb(int r, int g, int b) {
    return r + 256 * g + 65536 * b;
}

// Same kind and same value: a qint64 3 is not a Decimal 3, and null is only null.
inline ::testing::AssertionResult sameValue(const QVariant& actual, const QVariant& expected) {
    const bool actualNull = !actual.isValid();
    const bool expectedNull = !expected.isValid();
    if (actualNull && expectedNull)
        return ::testing::AssertionSuccess();
    if (actualNull != expectedNull || actual.metaType() != expected.metaType() ||
        actual != expected)
        return ::testing::AssertionFailure()
               << "got " << (actualNull ? "null" : actual.metaType().name()) << " "
               << actual.toString().toStdString() << ", want "
               << (expectedNull ? "null" : expected.metaType().name()) << " "
               << expected.toString().toStdString();
    return ::testing::AssertionSuccess();
}
