#pragma once

#include "signon/schema/ShopSchema.h"
#include "support/db/TestDatabase.h"

namespace testsupport {

// A DatabaseTest whose database holds the shop's empty tables.
class ShopDatabaseTest : public DatabaseTest {
  protected:
    const platform::SchemaDefinition* schema() const override { return &shopSchema(); }
};

}  // namespace testsupport
