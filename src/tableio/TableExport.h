#pragma once

#include <QString>

namespace platform {
class DataWindow;
}

namespace tableio {

// The DataWindow's SaveAs to a file: every row of the primary buffer, the columns in the
// definition's order, with a first line (or row) of headings when asked. The headings are the
// columns' headings, the column name where a column has none.
class TableExport {
  public:
    enum class Format { Dbase3, Text, Excel };

    // What saveAs() returns when the rows are more than the format holds; nothing is written.
    static constexpr int tooManyRows = -2;

    // 1 on success, -1 when the file could not be written (or the DataWindow has no columns),
    // tooManyRows. The file is written as the rows are read, in blocks, and replaces the old
    // one only once every byte is written.
    static int saveAs(const platform::DataWindow& dw, const QString& path, Format format,
                      bool headings);
    // The most rows an Excel export holds.
    static int excelRowLimit(bool headings);
};

}  // namespace tableio
