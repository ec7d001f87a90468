#include "RowWriter.h"

#include "platform/db/Transaction.h"

namespace shopadmin {

bool RowWriter::insert(const QString& table, const QStringList& columns,
                       const QVariantList& values) {
    Q_ASSERT(columns.size() == values.size());
    if (failed()) {
        return false;
    }
    QStringList marks;
    marks.fill(QStringLiteral("?"), columns.size());
    const QString sql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    if (transaction_.execute(sql, values) != 0) {
        error_ = QStringLiteral("%1: %2").arg(table, transaction_.SQLErrText);
        return false;
    }
    qsizetype index = tables_.indexOf(table);
    if (index < 0) {
        tables_.append(table);
        counts_.append(0);
        index = tables_.size() - 1;
    }
    ++counts_[index];
    return true;
}

bool RowWriter::execute(const QString& sql, const QVariantList& values) {
    if (failed()) {
        return false;
    }
    if (transaction_.execute(sql, values) < 0) {
        error_ = transaction_.SQLErrText;
        return false;
    }
    return true;
}

bool RowWriter::fail(const QString& message) {
    if (!failed()) {
        error_ = message;
    }
    return false;
}

int RowWriter::count(const QString& table) const {
    const qsizetype index = tables_.indexOf(table);
    return index < 0 ? 0 : counts_[index];
}

}  // namespace shopadmin
