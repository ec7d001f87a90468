#include "support/db/TestDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "platform/db/SchemaDefinition.h"

namespace testsupport {

namespace {

const char* serverVariable = "PACKAGING_TEST_PG";
// The ODBC data source (a psqlODBC DSN) that reaches the server of PACKAGING_TEST_PG.
const char* odbcVariable = "PACKAGING_TEST_ODBC";

// PACKAGING_TEST_PG in libpq's keyword form: "host=127.0.0.1 port=N user=packaging".
QMap<QString, QString> serverSettings() {
    QMap<QString, QString> settings;
    const QString text = qEnvironmentVariable(serverVariable);
    for (const QString& item : text.split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype equals = item.indexOf(u'=');
        if (equals > 0)
            settings.insert(item.left(equals), item.mid(equals + 1));
    }
    return settings;
}

void configureServer(platform::Transaction& t, const QString& database, Engine engine) {
    const QMap<QString, QString> settings = serverSettings();
    t.DBMS = QStringLiteral("PostgreSQL");
    t.ServerName = settings.value(QStringLiteral("host"), QStringLiteral("127.0.0.1"));
    if (settings.contains(QStringLiteral("port")))
        t.ServerName += u':' + settings.value(QStringLiteral("port"));
    t.LogID = settings.value(QStringLiteral("user"));
    t.LogPass = settings.value(QStringLiteral("password"));
    t.Database = database;
    if (engine == Engine::PostgreSQLODBC) {
        t.DBMS = QStringLiteral("ODBC");
        t.DBParm = QStringLiteral("ConnectString='DSN=%1;UID=%2;PWD=%3;Database=%4'")
                       .arg(qEnvironmentVariable(odbcVariable), t.LogID, t.LogPass, database);
    }
}

QString skipReasonOf(Engine engine) {
    if (engine == Engine::SQLite)
        return {};
    if (qEnvironmentVariableIsEmpty(serverVariable))
        return QStringLiteral(
            "server case skipped: PACKAGING_TEST_PG is not set (scripts/test sets it; or "
            "start scripts/pg-server and export PACKAGING_TEST_PG=\"host=127.0.0.1 port=N "
            "user=packaging\")");
    if (engine == Engine::PostgreSQLODBC && qEnvironmentVariableIsEmpty(odbcVariable))
        return QStringLiteral(
            "ODBC case skipped: PACKAGING_TEST_ODBC is not set (scripts/test sets it; or "
            "write a data source with scripts/odbc-dsn and export its name)");
    return {};
}

// CREATE and DROP DATABASE cannot run inside a transaction.
QString onMaintenanceDatabase(const QString& statement) {
    platform::Transaction admin;
    configureServer(admin, QStringLiteral("postgres"), Engine::PostgreSQL);
    admin.AutoCommit = true;
    if (admin.connect() != 0 || admin.execute(statement) != 0)
        return admin.SQLErrText;
    return {};
}

QString uniqueDatabaseName() {
    static int counter = 0;
    return QStringLiteral("packaging_test_%1_%2_%3")
        .arg(QCoreApplication::applicationPid())
        .arg(++counter)
        .arg(QRandomGenerator::global()->bounded(1000000));
}

}  // namespace

std::vector<Engine> engines() {
    return {Engine::SQLite, Engine::PostgreSQL, Engine::PostgreSQLODBC};
}

std::string nameOf(Engine engine) {
    switch (engine) {
        case Engine::SQLite:
            return "SQLite";
        case Engine::PostgreSQL:
            return "PostgreSQL";
        case Engine::PostgreSQLODBC:
            return "PostgreSQLODBC";
    }
    return "unknown";
}

std::string engineName(const ::testing::TestParamInfo<Engine>& info) {
    return nameOf(info.param);
}

void PrintTo(Engine engine, std::ostream* out) {
    *out << nameOf(engine);
}

struct TestDatabase::Private {
    Engine engine;
    QString skipReason;
    QString error;
    QTemporaryDir folder;
    QString sqliteFile;
    QString serverDatabase;
};

TestDatabase::TestDatabase(Engine engine) : d(std::make_unique<Private>()) {
    d->engine = engine;
    if (engine == Engine::SQLite) {
        d->sqliteFile = d->folder.filePath(QStringLiteral("shop.db"));
        QFile file(d->sqliteFile);
        if (!d->folder.isValid() || !file.open(QIODevice::WriteOnly))
            d->error = QStringLiteral("cannot create %1").arg(d->sqliteFile);
        return;
    }
    d->skipReason = skipReasonOf(engine);
    if (!d->skipReason.isEmpty())
        return;
    const QString name = uniqueDatabaseName();
    d->error = onMaintenanceDatabase(QStringLiteral("CREATE DATABASE %1").arg(name));
    if (d->error.isEmpty())
        d->serverDatabase = name;
}

TestDatabase::~TestDatabase() {
    if (!d->serverDatabase.isEmpty())
        onMaintenanceDatabase(
            QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(d->serverDatabase));
}

Engine TestDatabase::engine() const {
    return d->engine;
}

QString TestDatabase::skipReason() const {
    return d->skipReason;
}

QString TestDatabase::error() const {
    return d->error;
}

void TestDatabase::configure(platform::Transaction& transaction) const {
    if (d->engine == Engine::SQLite) {
        transaction.DBMS = QStringLiteral("SQLite");
        transaction.Database = d->sqliteFile;
    } else {
        configureServer(transaction, d->serverDatabase, d->engine);
    }
}

std::unique_ptr<platform::Transaction> TestDatabase::connect() const {
    auto transaction = std::make_unique<platform::Transaction>();
    configure(*transaction);
    transaction->connect();
    return transaction;
}

void DatabaseTest::SetUp() {
    db = std::make_unique<TestDatabase>(GetParam());
    if (!db->skipReason().isEmpty()) {
        GTEST_SKIP() << db->skipReason().toStdString();
    }
    ASSERT_TRUE(db->error().isEmpty()) << db->error().toStdString();
    transaction = db->connect();
    ASSERT_EQ(transaction->SQLCode, 0) << describe(*transaction);
    if (const platform::SchemaDefinition* definition = schema()) {
        ASSERT_EQ(definition->create(*transaction), 0) << describe(*transaction);
    }
}

void DatabaseTest::TearDown() {
    transaction.reset();
    db.reset();
}

std::string describe(const platform::Transaction& transaction) {
    return QStringLiteral("SQLCode %1, SQLErrText: %2")
        .arg(transaction.SQLCode)
        .arg(transaction.SQLErrText)
        .toStdString();
}

}  // namespace testsupport
