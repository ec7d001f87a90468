#pragma once

#include <QByteArray>
#include <QDate>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>

#include <functional>
#include <variant>

#include "platform/text/Decimal.h"

class ReplacementFile;

namespace tableio {

class BiffWriter;

// A workbook as Excel 5 wrote it: a BIFF5 `Book` stream in an OLE2 compound document, 8-bit
// strings in code page 936 (GBK). Text is written as text cells, Decimal and whole numbers as
// number cells shown with their column's decimals, dates as text in the program's format; null
// values leave their cell empty. A sheet holds 16,384 rows, so rows beyond them continue on
// further sheets, each beginning with the row of headings. The file is written in blocks as the
// rows come, so its length takes no more memory.
class ExcelBook {
  public:
    // An Excel 5 sheet ends at row 16,384; Excel 5 keeps at most 255 sheets in a workbook.
    static constexpr int rowsPerSheet = 16384;
    static constexpr int maxSheets = 255;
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

    // Hands the cells of list row `row` (from 0) to `cells`, all its columns from the first;
    // false when a cell does not fit. Asked once per row in order; a text it gives need only
    // last until the next cell.
    using Rows = std::function<bool(int row, RowWriter& cells)>;

    // Per column, the decimals its numbers are shown with (missing: 0).
    QList<int> decimals;
    // The texts of the row each sheet begins with; no such row when empty.
    QStringList headings;

    // The most list rows a workbook holds, with or without a row of headings on each sheet.
    static constexpr int maxRows(bool headings) {
        return maxSheets * (rowsPerSheet - (headings ? 1 : 0));
    }

    // Writes `rows` list rows of `columns` cells, replacing `path` once every byte is written.
    // False when they exceed the format (refused before a cell is asked for or a byte written),
    // a text is longer than a cell holds, or the file cannot be written.
    bool write(const QString& path, int rows, int columns, const Rows& cells) const;

  private:
    // The list rows of one sheet.
    int sheetRows() const { return maxRows(!headings.isEmpty()) / maxSheets; }
    // The sheet of `count` list rows from `first` on, its records moved to `file` a block at a
    // time; `active` for the sheet the workbook opens on.
    bool writeSheet(ReplacementFile& file, BiffWriter& biff, RowWriter& row, int first, int count,
                    int columns, bool active, const Rows& cells) const;
};

}  // namespace tableio
