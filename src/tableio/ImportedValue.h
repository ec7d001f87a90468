#pragma once

#include <QAnyStringView>
#include <QList>

#include <span>

#include "platform/dw/ColumnDefinition.h"
#include "platform/dw/ColumnType.h"
#include "platform/dw/RowWriter.h"

namespace tableio {

// The value an import file's field gives a column, taken only when the column holds it exactly:
// text within the column's width in GBK bytes, every character one GBK holds and none a control
// character (so that the export writes back what was stored); a decimal(n) amount with at most n
// decimals (more only as trailing zeros) and no more whole digits than the database's column keeps;
// a long within 32 bits and without a fraction; a finite number; a real date. Blank fields of a
// non-text column are null. False when the field does not fit; else item `index` of `row` is
// set to it. `field` is ASCII as Latin-1, or any text as UTF-16 (a UTF-8 view is not taken),
// and holds no NUL character, which no value keeps; a text value looks into it until the row
// is taken.
bool importedValue(QAnyStringView field, const platform::ColumnType& type, platform::RowWriter& row,
                   int index);
// importedValue of field i for column i, for every column in turn (a field missing at the end is
// empty); the index of the first that does not fit, -1 when all do.
int refusedValue(std::span<const QAnyStringView> fields,
                 const QList<platform::ColumnDefinition>& columns, platform::RowWriter& row);
// Whether the import reads the fields of a dBASE field type: character, number, float, date,
// logical and memo; a type it does not know is refused rather than read as text.
bool importedFieldType(char type);

}  // namespace tableio
