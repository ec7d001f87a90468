#pragma once

#include <QString>

namespace platform {
class DataWindow;
}

// Rows for a DataWindow without a database: from a file, or made up from the column types.

// A JSON file (a list of objects by column name, or of lists in column order) or a CSV file
// (first line: column names; fields separated by commas, "..." for a field with commas).
// False with the reason in `error` when the file cannot be read or a value does not fit.
bool loadRows(platform::DataWindow& dataWindow, const QString& file, QString& error);

// `count` rows of sample values; the group columns repeat over runs of rows, so group
// reports show groups.
void generateRows(platform::DataWindow& dataWindow, int count);
