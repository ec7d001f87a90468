#pragma once

#include <QTemporaryDir>

#include "platform/db/Transaction.h"

// Connects `sqlca` to a new, empty SQLite file in `folder` for a benchmark to fill; false, after
// printing the database's reason, when it cannot.
bool connectToNewSqliteShop(platform::Transaction& sqlca, const QTemporaryDir& folder);
