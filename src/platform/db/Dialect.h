#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// What differs between the database engines, held as data: one instance per engine, chosen by
// the transaction's DBMS. Callers ask these fields instead of testing which engine they talk
// to. DIALECTS.md describes the behaviour behind each field.
class Dialect {
  public:
    enum class Engine { SQLite, PostgreSQL, ODBC };

    // Digits of every decimal column on every engine; enough for the largest amount of a shop.
    static constexpr int kDecimalPrecision = 15;

    // The dialect of a DBMS value ("SQLite", "PostgreSQL", "ODBC", any letter case); nullptr
    // for an empty or unknown one.
    static const Dialect* forDbms(const QString& dbms);
    static const Dialect& sqlite();
    static const Dialect& postgresql();
    static const Dialect& odbc();

    Engine engine;
    // The DBMS value that selects this dialect.
    QString name;
    // The Qt SQL driver.
    QString qtDriver;
    // The statement that opens a transaction; empty when the driver's own call does.
    QString beginStatement;
    // True if a failed statement aborts the whole transaction unless it ran in a savepoint.
    bool savepointPerStatement = false;
    // True if the engine itself refuses text wider than its column's width in GBK bytes;
    // otherwise the schema adds a width check to each text column.
    bool enforcesTextWidth = false;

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
    QString textTypePattern;
    QString decimalTypePattern;
    QString longTypeName;
    QString widthCheckPattern;
    QString longCheckPattern;
    QString decimalCheckPattern;
    QStringList prelude;
};

}  // namespace platform
