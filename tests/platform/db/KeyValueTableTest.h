#pragma once

#include "support/db/TestDatabase.h"

// A database with the table t of an integer key k and a text value v, created and committed
// before each test.
class KeyValueTableTest : public testsupport::DatabaseTest {
  protected:
    void SetUp() override;
};
