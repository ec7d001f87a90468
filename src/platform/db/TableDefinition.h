#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

class Dialect;

// One column of the portable schema.
struct TableColumn {
    enum class Type { Text, Decimal, Long };
    QString name;
    Type type = Type::Text;
    // Text: width in GBK bytes; Decimal: decimals; Long: unused.
    int size = 0;
    // Part of the primary key (NOT NULL); every other column accepts NULL.
    bool key = false;
    // Searched by often enough to deserve an index of its own (ix_<table>_<column>).
    bool indexed = false;
};

// An index a window's search needs: its columns in order, named ix_<table>_<col>_<col>...
struct TableIndex {
    QStringList columns;

    QString name(const QString& table) const;
};

// One table of the portable schema: its columns in order, its key and a caption (the Chinese
// name the program's messages use, empty when it has none).
struct TableDefinition {
    QString name;
    QString caption;
    QList<TableColumn> columns;
    // Every index of the table: the `index` lines, then the columns marked `index`.
    QList<TableIndex> indexes;

    QStringList columnNames() const;
    QStringList keyColumns() const;
    // nullptr when the table has no such column.
    const TableColumn* column(const QString& name) const;
    // CREATE TABLE in the dialect's types, with a named primary key (pk_<table>) and the
    // dialect's checks of width and type, one per column, named ck_<table>_<column>.
    QString createStatement(const Dialect& dialect) const;
    // CREATE INDEX for one of `indexes`.
    QString indexStatement(const TableIndex& index) const;
};

}  // namespace platform
