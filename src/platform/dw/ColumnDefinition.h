#pragma once

#include <QString>
#include <QVariant>

#include "platform/dw/ColumnType.h"
#include "platform/dw/EditStyle.h"
#include "platform/dw/PropertyMap.h"

namespace platform {

// One column of a DataWindow object: a column of its SELECT, in SELECT order.
struct ColumnDefinition {
    QString name;
    ColumnType type;
    // The update table's column the update writes (without a table prefix); the column's name
    // when the definition gives none.
    QString dbName;
    QString heading;
    EditStyle edit;
    // Validation rule (an expression; gettext() is the typed text) and the message shown when a
    // value breaks it; an empty message means the run-time's standard one.
    QString validation;
    QString validationMessage;
    // The value of the column in a new row; null when the definition gives none.
    QVariant initial;
    // 0: the operator cannot enter the column.
    int tabOrder = 0;
    QString format;
    bool updatable = false;
    bool key = false;
    // Further properties ("protect", "visible", "color") when no column object carries them.
    PropertyMap properties;

    // Longest accepted text in GBK bytes: the edit limit, never more than a char(n) column's
    // width; 0 for no limit.
    int editLimit() const;
};

}  // namespace platform
