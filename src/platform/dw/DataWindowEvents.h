#pragma once

#include <QString>

#include "platform/dw/RowStatus.h"

namespace platform {

// What a DataWindow's dberror event receives: the database's code and text (or the engine's own,
// SQLDBCode -3, for a row changed by another terminal), the statement and the row it wrote.
struct DbErrorEvent {
    long sqlDbCode = 0;
    QString sqlErrText;
    QString sql;
    // The row in `buffer`; 0 for a retrieve.
    int row = 0;
    DwBuffer buffer = DwBuffer::Primary;
};

// What a DataWindow's itemerror event receives: the refused text and the message to show.
struct ItemErrorEvent {
    int row = 0;
    int column = 0;
    QString columnName;
    QString text;
    QString message;
};

}  // namespace platform
