#pragma once

#include <QString>
#include <QVariant>

#include "platform/dw/ColumnDefinition.h"
#include "platform/dw/RowContext.h"

namespace platform {

// Whether text typed into an item may be taken, and as which value: the code table (display
// text to data value), the edit limit in GBK bytes, a text that the database stores and the
// export writes back as it is (every character GBK's, no control character), the column's type (a
// number the database cannot store in the column is refused like one that is no number) and its
// validation rule, in this order. A refusal carries the column's validation message, or the
// run-time's standard one when the column has none.
struct TextCheck {
    bool accepted = false;
    QVariant value;
    QString message;

    // `context` is the buffer the item is in; gettext() reads `text` while the rule runs.
    static TextCheck check(const ColumnDefinition& column, int columnNumber, const QString& text,
                           RowContext& context, int row);
    // The message of a refusal when the column has none of its own.
    static QString standardMessage(const QString& text);
};

}  // namespace platform
