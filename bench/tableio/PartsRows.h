#pragma once

#include <QString>
#include <QVariantList>

#include <string>
#include <vector>

namespace platform {
class DataWindow;
}

// 100,000 generated rows of the parts layout (dw_sjdr, 18 columns), in two forms: filled into
// a DataWindow for the program's export, and as plain GBK text fields for the baselines.
class PartsRows {
  public:
    static constexpr int rows = 100000;
    static constexpr int columns = 18;

    // Column `c` (0-based) of row `r` as the DataWindow holds it.
    static QVariant value(int r, int c);
    static void fill(platform::DataWindow& dw, int count = rows);
    // The same values as their text in GBK ("" for null), row by row.
    static std::vector<std::vector<std::string>> gbkText(int count = rows);
};
