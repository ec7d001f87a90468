#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// What differs between the database servers, held as data: one instance per server and the way
// it is reached, chosen at connect. Callers ask these fields instead of testing which engine
// they talk to. DIALECTS.md describes the behaviour behind each field.
class Dialect {
  public:
    // Whose rules the SQL follows.
    enum class Engine { SQLite, PostgreSQL, SQLServer };

    static const Dialect& sqlite();
    static const Dialect& postgresql();
    // The same servers reached through an ODBC driver.
    static const Dialect& postgresqlOdbc();
    static const Dialect& sqlServerOdbc();
    // The dialect of the server an ODBC driver reports (its SQL_DBMS_NAME); nullptr for a
    // server whose rules the program does not know.
    static const Dialect* forOdbcServer(const QString& dbmsName);

    // Digits of every decimal column of the portable schema, decimals included; enough for
    // the largest amount of a shop.
    static constexpr int decimalPrecision = 15;

    Engine engine;
    // True when the connection goes through an ODBC driver (Qt's QODBC).
    bool odbc = false;
    // The statement that opens a transaction; empty when the driver's own call does.
    QString beginStatement;
    // True if a failed statement aborts the whole transaction unless it ran in a savepoint.
    bool savepointPerStatement = false;
    // True if a data change goes to the server with BEGIN and the savepoint moves around it in
    // one round trip (libpq's pipeline on the driver's connection) instead of one each.
    bool pipelinesChanges = false;
    // True if a query's rows come from the server as one whole result and are read where libpq
    // holds it, instead of one row at a time through the driver.
    bool readsWholeResults = false;
    // True if the engine itself refuses text wider than its column's width in GBK bytes;
    // otherwise the schema adds a width check to each text column.
    bool enforcesTextWidth = false;

    // Queries whose one column lists the names of the indexes and of the tables the database
    // holds.
    QString indexNamesQuery;
    QString tableNamesQuery;

    // Column types of the portable schema: text(n), decimal(s), long.
    QString textType(int bytes) const;
    QString decimalType(int scale) const;
    QString longType() const;
    // The CHECK expression that refuses a text longer than `bytes` GBK bytes with a message
    // naming table and column; empty when the engine enforces the width itself.
    QString textWidthCheck(const QString& table, const QString& column, int bytes) const;
    // The CHECK expressions that make an engine without strict column types refuse what the
    // others refuse: a non-number, a long outside 32 bits, a decimal beyond 15 digits. Empty
    // where the column type itself refuses it.
    QString longCheck(const QString& column) const;
    QString decimalCheck(const QString& column, int scale) const;
    // Statements to run once before creating tables that use textWidthCheck.
    QStringList schemaPrelude() const;

  private:
    Dialect() = default;
    static Dialect postgresRules();
    QString textTypePattern;
    QString decimalTypePattern;
    QString longTypeName;
    QString widthCheckPattern;
    QString longCheckPattern;
    QString decimalCheckPattern;
    QStringList prelude;
};

}  // namespace platform
