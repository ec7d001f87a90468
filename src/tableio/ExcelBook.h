#pragma once

#include <QByteArray>
#include <QDate>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <functional>
#include <variant>

#include "platform/text/Decimal.h"

namespace tableio {

// A workbook of one worksheet, written as Excel 5 wrote it: a BIFF5 `Book` stream in an OLE2
// compound document, 8-bit strings in code page 936 (GBK). Text is written as text cells,
// Decimal and whole numbers as number cells shown with their column's decimals, dates as text
// in the program's format; null values leave their cell empty.
class BiffWriter;

class ExcelBook {
  public:
    // What BIFF5 can address (its used range counts rows in 16 bits).
    static constexpr int maxRows = 65535;
    static constexpr int maxColumns = 256;

    // Takes the cells of one row in column order, one call per cell; a call is false when its
    // text is longer than a cell holds.
    class RowWriter {
      public:
        bool operator()(std::monostate);
        bool operator()(qint64 whole);
        bool operator()(double number);
        bool operator()(const platform::Decimal& amount);
        bool operator()(QDate date);
        bool operator()(QLatin1StringView value);
        bool operator()(QStringView value);
        bool operator()(const QVariant& other);

      private:
        friend class ExcelBook;
        RowWriter(BiffWriter& biff, const QList<quint16>& xfOfColumn)
            : biff_(biff), xfOfColumn_(xfOfColumn) {}
        bool text(QStringView value);
        quint16 numberXf() const { return xfOfColumn_[column_]; }

        BiffWriter& biff_;
        const QList<quint16>& xfOfColumn_;
        quint16 row_ = 0;
        quint16 column_ = 0;
    };

    // Hands the cells of row `row` (from 0) to `cells`, all its columns from the first; false
    // when a cell does not fit. Asked once per row in order; a text it gives need only last
    // until the next cell.
    using Rows = std::function<bool(int row, RowWriter& cells)>;

    // Per column, the decimals its numbers are shown with (missing: 0).
    QList<int> decimals;

    // Writes `rows` rows of `columns` cells. False when they exceed the format, a text is
    // longer than a cell holds, or the file cannot be written.
    bool write(const QString& path, int rows, int columns, const Rows& cells) const;
    // The workbook stream alone; empty when the cells do not fit the format.
    QByteArray bookStream(int rows, int columns, const Rows& cells) const;
};

}  // namespace tableio
