#pragma once

#include <QString>

namespace platform {
class DataWindow;
class Transaction;
}  // namespace platform

// Fills the satisfaction table (dw_pgd_myd) with one row per repairer of the orders closed
// between `sd1` and `sd2` (closing times compared as text, both ends included): the orders
// rated "0" to "4", all closed orders, and the share rated "3" or "4" in per cent. Orders
// without a repairer belong to no row. The table is emptied first.
class SatisfactionCount {
  public:
    static void fill(platform::Transaction& sqlca, platform::DataWindow& dw_2, const QString& sd1,
                     const QString& sd2);
};
