#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

namespace tableio {

// A workbook of one worksheet, written as Excel 5 wrote it: a BIFF5 `Book` stream in an OLE2
// compound document, 8-bit strings in code page 936 (GBK). Text is written as text cells,
// Decimal and whole numbers as number cells shown with their column's decimals, dates as text
// in the program's format; null values leave their cell empty.
class ExcelBook {
  public:
    // What BIFF5 can address (its used range counts rows in 16 bits).
    static constexpr int maxRows = 65535;
    static constexpr int maxColumns = 256;

    // Per column, the decimals its numbers are shown with (missing: 0).
    QList<int> decimals;
    QList<QVariantList> rows;

    // False when the rows or columns exceed the format, a text is longer than a cell holds, or
    // the file cannot be written.
    bool write(const QString& path) const;
    // The workbook stream alone; empty when the rows do not fit the format.
    QByteArray bookStream() const;
};

}  // namespace tableio
