#pragma once

#include <QStringView>

#include "platform/db/ItemView.h"
#include "platform/dw/ColumnType.h"

namespace tableio {

// The value an import file's field gives a column, taken only when the column holds it exactly:
// text within the column's width in GBK bytes; a decimal(n) amount with at most n decimals (more
// only as trailing zeros) and no more whole digits than the database's column keeps; a long
// within 32 bits and without a fraction; a finite number; a real date. Blank fields of a
// non-text column are null. False when the field does not fit, or holds a NUL character; else
// the value is set to it. A text value looks into `field`.
bool importedValue(QStringView field, const platform::ColumnType& type, platform::ItemView& value);

}  // namespace tableio
