#pragma once

#include <QString>

namespace platform {
class DataWindow;
}

namespace tableio {

// The DataWindow's ImportFile: appends the rows of a dBASE III (".dbf") or tab-separated text
// (".txt") file as new rows, the file's fields taken into the columns in the definition's
// order. The whole file is checked before any row is appended, so a bad file adds nothing.
class TableImport {
  public:
    // More rows than this are refused (code 0).
    static constexpr int maxRows = 1000000;

    // The number of rows appended, or a code of 0 or below: 0 too many rows, -1 no rows, -2 an
    // empty file, -3 no columns to fill, -4 a value that does not fit its column exactly (see
    // importedValue) or a row with more fields than there are columns, -5 the file cannot be
    // opened, -8 neither a text nor a dBASE file (a text file with NUL bytes or bytes that are
    // no text in its encoding), -10 not a standard dBASE III file, or one that cannot be read
    // exactly (damaged, a memo field, an unknown code page). A text file's first line is skipped
    // when it holds the columns' headings or names. A dBASE file's text is read in the code page
    // its header names and must fit GBK. `why`, when given, is set to what was wrong where the
    // code alone does not tell it (naming the field and row), else emptied.
    static int importFile(platform::DataWindow& dw, const QString& path, QString* why = nullptr);
};

}  // namespace tableio
