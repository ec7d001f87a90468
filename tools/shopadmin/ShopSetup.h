#pragma once

#include <QTextStream>

#include "AdminOptions.h"

namespace shopadmin {

// `shopadmin init` and `shopadmin demo`: checks every precondition first, then creates the
// database (tables, first rows and, for demo, the sample shop) in one transaction, and only then
// writes the pictures and the settings. A refusal changes nothing.
class ShopSetup {
  public:
    // The exit status: 0 made, 1 refused or failed.
    static int run(const AdminOptions& options, QTextStream& out, QTextStream& err);
};

}  // namespace shopadmin
