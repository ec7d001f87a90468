#include "catalogue/DropDownFiller.h"

#include "platform/db/Cursor.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DropDownListBox.h"
#include "signon/globals.h"

namespace {

QString where(const DropDownSource& source) {
    return source.condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + source.condition;
}

QString countStatement(const DropDownSource& source) {
    const QString counted =
        source.distinct ? QStringLiteral("DISTINCT ") + source.column : QStringLiteral("*");
    return QStringLiteral("SELECT COUNT(%1) FROM %2").arg(counted, source.table) + where(source);
}

QString cursorStatement(const DropDownSource& source) {
    const QString distinct = source.distinct ? QStringLiteral("DISTINCT ") : QString();
    return QStringLiteral("SELECT %1%2 FROM %3").arg(distinct, source.column, source.table) +
           where(source);
}

// Wider than the 16 bits a count of more than 32767 values would wrap in.
qint64 countValues(platform::Transaction& sqlca, const DropDownSource& source) {
    QVariantList row;
    if (sqlca.selectInto(countStatement(source), source.hostVariables, row) != 0 || row.isEmpty())
        return 0;
    return row.first().toLongLong();
}

}  // namespace

int fillDropDown(platform::DropDownListBox& ddlb, const DropDownSource& source) {
    platform::Transaction& sqlca = globals().sqlca;
    const qint64 i_count = countValues(sqlca, source);
    platform::Transaction::Cursor cursor(sqlca, cursorStatement(source), source.hostVariables);
    cursor.open();
    QString value = QStringLiteral("");
    QVariantList row;
    for (qint64 i = 1; i <= i_count && cursor.fetch(row) == 0;) {
        if (row.isEmpty() || row.first().isNull())
            continue;
        value = row.first().toString();
        ddlb.addItem(value);
        ++i;
    }
    cursor.close();
    ddlb.setText(value);
    return 1;
}
