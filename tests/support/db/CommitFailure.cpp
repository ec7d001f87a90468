#include "support/db/CommitFailure.h"

#include <gtest/gtest.h>

#include "platform/db/Transaction.h"
#include "support/db/TestDatabase.h"

namespace testsupport {

void failNextCommit(platform::Transaction& sqlca) {
    // The setup is committed at once; SQLite checks foreign keys only when asked, outside a
    // transaction.
    sqlca.AutoCommit = true;
    if (sqlca.DBMS.compare(QStringLiteral("SQLite"), Qt::CaseInsensitive) == 0) {
        EXPECT_EQ(sqlca.execute(QStringLiteral("PRAGMA foreign_keys = ON")), 0) << describe(sqlca);
    }
    EXPECT_EQ(sqlca.execute(QStringLiteral(
                  "CREATE TABLE IF NOT EXISTS commit_gate_parent (id INTEGER PRIMARY KEY)")),
              0)
        << describe(sqlca);
    EXPECT_EQ(sqlca.execute(
                  QStringLiteral("CREATE TABLE IF NOT EXISTS commit_gate (id INTEGER REFERENCES "
                                 "commit_gate_parent (id) DEFERRABLE INITIALLY DEFERRED)")),
              0)
        << describe(sqlca);
    sqlca.AutoCommit = false;
    EXPECT_EQ(sqlca.execute(QStringLiteral("INSERT INTO commit_gate (id) VALUES (1)")), 0)
        << describe(sqlca);
}

}  // namespace testsupport
