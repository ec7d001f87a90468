#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

#include "platform/db/ItemView.h"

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

    // The value of a cell (row and column from 0), asked for once, row by row and each row
    // from its first column on; a text it gives need only last until the next cell is asked for.
    using Cells = std::function<platform::ItemView(int row, int column)>;

    // Per column, the decimals its numbers are shown with (missing: 0).
    QList<int> decimals;

    // Writes `rows` rows of `columns` cells. False when they exceed the format, a text is
    // longer than a cell holds, or the file cannot be written.
    bool write(const QString& path, int rows, int columns, const Cells& cells) const;
    // The workbook stream alone; empty when the cells do not fit the format.
    QByteArray bookStream(int rows, int columns, const Cells& cells) const;
};

}  // namespace tableio
