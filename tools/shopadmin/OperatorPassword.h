#pragma once

#include <QTextStream>

#include "AdminOptions.h"

namespace shopadmin {

// `shopadmin passwd DIR CODE`: stores a new password (its hash) for one operator of the shop
// that DIR's settings name. An unknown code changes nothing.
class OperatorPassword {
  public:
    // The exit status: 0 set, 1 refused or failed.
    static int run(const AdminOptions& options, QTextStream& out, QTextStream& err);
};

}  // namespace shopadmin
