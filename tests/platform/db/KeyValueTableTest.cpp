#include "KeyValueTableTest.h"

#include <gtest/gtest.h>

#include "platform/db/Transaction.h"

void KeyValueTableTest::SetUp() {
    DatabaseTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_EQ(sqlca().execute("CREATE TABLE t (k INTEGER NOT NULL PRIMARY KEY, v VARCHAR(20))"), 0)
        << testsupport::describe(sqlca());
    ASSERT_EQ(sqlca().commit(), 0) << testsupport::describe(sqlca());
}
