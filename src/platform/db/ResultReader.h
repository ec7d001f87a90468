#pragma once

#include <QList>
#include <QStringList>
#include <QVariantList>

class QSqlQuery;

namespace platform {

class Dialect;

// Turns the rows of an executed query into the run-time's values, alike on every engine:
// NULL as QVariant(), text without trailing blanks, whole numbers as qlonglong, NUMERIC as
// platform::Decimal rounded to the column's declared scale. A non-whole result of an expression
// without a declared scale becomes a Decimal of its shortest text (15 significant digits).
class ResultReader {
  public:
    // Reads the column types of `query`, which must have been executed.
    ResultReader(const QSqlQuery& query, const Dialect& dialect);

    QStringList names() const;
    // The current row of `query`.
    QVariantList row(const QSqlQuery& query) const;

  private:
    struct Column {
        QString name;
        bool numeric = false;
        int scale = -1;  // -1: not declared
    };
    QList<Column> columns;

    QVariant convert(QVariant value, const Column& column) const;
    QVariant convertValue(const QVariant& value, const Column& column) const;
};

}  // namespace platform
