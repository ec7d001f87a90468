#include "platform/db/Dialect.h"

namespace platform {

namespace {

// PostgreSQL counts characters, not bytes: this check raises the same message as the SQLite
// function `gbk_fits`, so both engines refuse an over-wide text alike.
const char* postgresGbkFits =
    R"sql(CREATE OR REPLACE FUNCTION gbk_fits(value text, width integer, tbl text, col text)
RETURNS boolean LANGUAGE plpgsql IMMUTABLE AS $body$
BEGIN
  IF value IS NULL OR octet_length(convert_to(value, 'GBK')) <= width THEN
    RETURN true;
  END IF;
  RAISE EXCEPTION USING ERRCODE = '22001', MESSAGE = format(
    '数据超出列宽: 表 %s 列 %s 最多 %s 字节 (value too long for table %s, column %s: at most %s bytes)',
    tbl, col, width, tbl, col, width);
END
$body$)sql";

const char* gbkFitsCall = "gbk_fits(%2, %3, '%1', '%2')";

// SQLite stores any value in any column; these keep its columns to what the types say.
const char* sqliteLongCheck =
    "%1 IS NULL OR (typeof(%1) = 'integer' AND %1 BETWEEN -2147483648 AND 2147483647)";
const char* sqliteDecimalCheck =
    "%1 IS NULL OR (typeof(%1) IN ('integer', 'real') AND abs(%1) < 1e%2)";

}  // namespace

const Dialect& Dialect::sqlite() {
    static const Dialect dialect = [] {
        Dialect d;
        d.engine = Engine::SQLite;
        // Takes the write lock at once, so two terminals queue instead of deadlocking.
        d.beginStatement = QStringLiteral("BEGIN IMMEDIATE");
        d.textTypePattern = QStringLiteral("VARCHAR(%1)");
        d.decimalTypePattern = QStringLiteral("NUMERIC(%1,%2)");
        d.longTypeName = QStringLiteral("INTEGER");
        d.widthCheckPattern = QString::fromLatin1(gbkFitsCall);
        d.longCheckPattern = QString::fromLatin1(sqliteLongCheck);
        d.decimalCheckPattern = QString::fromLatin1(sqliteDecimalCheck);
        d.indexNamesQuery = QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'");
        d.tableNamesQuery = QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'");
        return d;
    }();
    return dialect;
}

// PostgreSQL's rules, however the server is reached.
Dialect Dialect::postgresRules() {
    Dialect d;
    d.engine = Engine::PostgreSQL;
    d.savepointPerStatement = true;
    // VARCHAR(n) would refuse before the width check, counting characters and naming
    // neither table nor column; the check alone holds the width. The C collation sorts and
    // compares by code point, as SQLite does, whatever locale the server's cluster has.
    d.textTypePattern = QStringLiteral("VARCHAR COLLATE \"C\"");
    d.decimalTypePattern = QStringLiteral("NUMERIC(%1,%2)");
    d.longTypeName = QStringLiteral("INTEGER");
    d.widthCheckPattern = QString::fromLatin1(gbkFitsCall);
    d.prelude = {QString::fromUtf8(postgresGbkFits)};
    d.indexNamesQuery =
        QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema()");
    d.tableNamesQuery =
        QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = current_schema()");
    return d;
}

const Dialect& Dialect::postgresql() {
    static const Dialect dialect = [] {
        Dialect d = postgresRules();
        d.beginStatement = QStringLiteral("BEGIN");
        d.pipelinesChanges = true;
        d.readsWholeResults = true;
        return d;
    }();
    return dialect;
}

// The driver opens the transaction itself (autocommit off), so it knows when one is open.
const Dialect& Dialect::postgresqlOdbc() {
    static const Dialect dialect = [] {
        Dialect d = postgresRules();
        d.odbc = true;
        return d;
    }();
    return dialect;
}

const Dialect& Dialect::sqlServerOdbc() {
    static const Dialect dialect = [] {
        Dialect d;
        d.engine = Engine::SQLServer;
        d.odbc = true;
        d.enforcesTextWidth = true;
        d.textTypePattern = QStringLiteral("VARCHAR(%1)");
        d.decimalTypePattern = QStringLiteral("NUMERIC(%1,%2)");
        d.longTypeName = QStringLiteral("INTEGER");
        d.indexNamesQuery = QStringLiteral("SELECT name FROM sys.indexes WHERE name IS NOT NULL");
        d.tableNamesQuery = QStringLiteral("SELECT name FROM sys.tables");
        return d;
    }();
    return dialect;
}

const Dialect* Dialect::forOdbcServer(const QString& dbmsName) {
    if (dbmsName.compare(u"PostgreSQL", Qt::CaseInsensitive) == 0)
        return &postgresqlOdbc();
    if (dbmsName.compare(u"Microsoft SQL Server", Qt::CaseInsensitive) == 0)
        return &sqlServerOdbc();
    return nullptr;
}

QString Dialect::textType(int bytes) const {
    return textTypePattern.contains(u"%1") ? textTypePattern.arg(bytes) : textTypePattern;
}

QString Dialect::decimalType(int scale) const {
    return decimalTypePattern.arg(decimalPrecision).arg(scale);
}

QString Dialect::longType() const {
    return longTypeName;
}

QString Dialect::textWidthCheck(const QString& table, const QString& column, int bytes) const {
    if (enforcesTextWidth)
        return {};
    return widthCheckPattern.arg(table, column).arg(bytes);
}

QString Dialect::longCheck(const QString& column) const {
    return longCheckPattern.isEmpty() ? QString() : longCheckPattern.arg(column);
}

QString Dialect::decimalCheck(const QString& column, int scale) const {
    return decimalCheckPattern.isEmpty()
               ? QString()
               : decimalCheckPattern.arg(column).arg(decimalPrecision - scale);
}

QStringList Dialect::schemaPrelude() const {
    return prelude;
}

}  // namespace platform
