#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariantList>

#include "platform/dw/DataWindowDefinition.h"
#include "platform/dw/Row.h"

namespace platform {

// The SQL that saves one row of a DataWindow to its update table, with every value bound.
// UPDATE and DELETE find the stored row by the original key values and, by the where style,
// the original values of the updatable or of the modified columns, so a row another terminal
// has changed since it was read matches nothing. A changed key is written by an UPDATE found
// through the original key. Decimals are written rounded to their column's scale.
struct UpdateStatement {
    enum class Kind { Insert, Update, Delete };

    Kind kind = Kind::Insert;
    QString sql;
    QVariantList params;

    // `texts`, when given, keeps the texts written so far by their shape (which columns are set
    // and how the row is found), so that rows of one shape are written with one text.
    static UpdateStatement forInsert(const DataWindowDefinition& definition, const Row& row,
                                     QHash<QByteArray, QString>* texts = nullptr);
    static UpdateStatement forUpdate(const DataWindowDefinition& definition, const Row& row,
                                     QHash<QByteArray, QString>* texts = nullptr);
    static UpdateStatement forDelete(const DataWindowDefinition& definition, const Row& row,
                                     QHash<QByteArray, QString>* texts = nullptr);

    // The value as written to `column`.
    static QVariant stored(const ColumnDefinition& column, const QVariant& value);
};

}  // namespace platform
