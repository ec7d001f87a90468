#pragma once

#include "AdminOptions.h"
#include "DemoSummary.h"

namespace shopadmin {

class RowWriter;

// Fills a new shop's empty tables with a believable sample shop of the year 2026: the category
// tree, suppliers, parts, the staff, a year of sales, deliveries and repairs, and recommended
// configurations. The same shop every time (fixed seed).
class DemoShop {
  public:
    // False when a row cannot be written; the writer holds why.
    static bool load(RowWriter& writer, const AdminOptions& options, DemoSummary& summary);
};

}  // namespace shopadmin
