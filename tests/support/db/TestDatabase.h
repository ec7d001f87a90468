#pragma once

#include <QString>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/db/Transaction.h"

namespace platform {
class SchemaDefinition;
}

namespace testsupport {

// PostgreSQLODBC is the PostgreSQL server reached through unixODBC and psqlODBC.
enum class Engine { SQLite, PostgreSQL, PostgreSQLODBC };

// Every engine, for INSTANTIATE_TEST_SUITE_P(Engines, X, ::testing::ValuesIn(engines()),
// engineName): the cases are named "SQLite", "PostgreSQL" and "PostgreSQLODBC".
std::vector<Engine> engines();
std::string engineName(const ::testing::TestParamInfo<Engine>& info);
// "SQLite", "PostgreSQL" or "PostgreSQLODBC".
std::string nameOf(Engine engine);
// Lets GoogleTest print an engine by name.
void PrintTo(Engine engine, std::ostream* out);

// A fresh, empty database of its own on one engine, removed again when the object goes:
// SQLite a file in a temporary folder; PostgreSQL a new database on the server that
// PACKAGING_TEST_PG names ("host=... port=... user=..."), dropped at the end; PostgreSQLODBC
// such a database reached through the ODBC data source that PACKAGING_TEST_ODBC names.
class TestDatabase {
  public:
    explicit TestDatabase(Engine engine);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    Engine engine() const;
    // Why this engine cannot be tested here (PostgreSQL without PACKAGING_TEST_PG, ODBC
    // without PACKAGING_TEST_ODBC); empty otherwise.
    QString skipReason() const;
    // Why the database could not be made; empty when it is ready.
    QString error() const;

    // Sets DBMS, Database, ServerName, LogID and LogPass of `transaction` to this database, as
    // pb.ini's section "database" would (keys dbms, database, servername, logid, LogPassWord),
    // and for ODBC the DBParm that dbparm.ini would hold.
    void configure(platform::Transaction& transaction) const;
    // A further connection to this database; check its SQLCode.
    std::unique_ptr<platform::Transaction> connect() const;

  private:
    struct Private;
    std::unique_ptr<Private> d;
};

// One body for every engine: each test gets its own empty database with `sqlca` connected to
// it (AutoCommit off). Server cases are skipped when their variables are not set.
// Override schema() to have tables created before the test runs.
class DatabaseTest : public ::testing::TestWithParam<Engine> {
  protected:
    void SetUp() override;
    void TearDown() override;
    virtual const platform::SchemaDefinition* schema() const { return nullptr; }

    TestDatabase& database() { return *db; }
    platform::Transaction& sqlca() { return *transaction; }

  private:
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<platform::Transaction> transaction;
};

// For assertion messages: the transaction's SQLCode and SQLErrText.
std::string describe(const platform::Transaction& transaction);

}  // namespace testsupport
