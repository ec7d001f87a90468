#pragma once

#include <QString>

#include "AdminOptions.h"

namespace shopadmin {

class RowWriter;

// The first content of every new shop: the texts of xxb (company name, the message for an
// unknown rights code) and the first administrator.
class ShopBaseRows {
  public:
    static const QString kAdminName;

    static bool insert(RowWriter& writer, const AdminOptions& options);
    // One operator, the password stored as its hash; false when hashing or the insert fails.
    static bool insertOperator(RowWriter& writer, const QString& code, const QString& name,
                               const QString& password, const QString& qx);
};

}  // namespace shopadmin
