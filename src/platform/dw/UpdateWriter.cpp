#include "platform/dw/UpdateWriter.h"

#include "platform/db/Transaction.h"
#include "platform/dw/ExpressionValue.h"

namespace platform {

namespace {

// The run-time's code for a row that another terminal changed or deleted since it was read.
constexpr long rowChangedCode = -3;

}  // namespace

UpdateWriter::UpdateWriter(const DataWindowDefinition& definition, RowBuffers& rows,
                           Transaction& transaction,
                           std::function<void(const DbErrorEvent&)> report)
    : definition_(definition), rows_(rows), transaction_(transaction), report_(std::move(report)) {}

bool UpdateWriter::run() {
    return valuesFit() && writeDeletions() && writeBuffer(DwBuffer::Primary) &&
           writeBuffer(DwBuffer::Filter);
}

bool UpdateWriter::valuesFit() {
    for (const DwBuffer buffer : {DwBuffer::Primary, DwBuffer::Filter}) {
        const RowList& rows = rows_.of(buffer);
        for (size_t i = 0; i < rows.size(); ++i) {
            const Row& row = *rows[i];
            if (!row.isChanged())
                continue;
            for (int c = 0; c < definition_.columns.size(); ++c) {
                const ColumnDefinition& column = definition_.columns[c];
                const bool written = row.status == RowStatus::NewModified || row.isModified(c);
                if (!column.updatable || !written || !column.type.bounded() ||
                    column.type.fits(row.value(c)))
                    continue;
                DbErrorEvent event;
                event.sqlDbCode = -1;
                event.sqlErrText =
                    QStringLiteral("第 %1 行 %2 列的值 %3 超出该列能存放的范围，没有保存任何更改。")
                        .arg(i + 1)
                        .arg(column.name, ExpressionValue::toText(row.value(c)));
                event.row = static_cast<int>(i) + 1;
                event.buffer = buffer;
                report_(event);
                return false;
            }
        }
    }
    return true;
}

bool UpdateWriter::writeDeletions() {
    RowList& deleted = rows_.deleted;
    int row = 1;
    while (!deleted.empty()) {
        if (!execute(UpdateStatement::forDelete(definition_, *deleted.front(), &texts_), row,
                     DwBuffer::Delete))
            return false;
        rows_.pending.deleted(std::move(deleted.front()));
        deleted.pop_front();
        ++row;
    }
    return true;
}

// New rows go to the database together, up to the next changed row; an insert never matches
// no row, so none of them needs its answer before the next is sent.
bool UpdateWriter::writeBuffer(DwBuffer buffer) {
    RowList& rows = rows_.of(buffer);
    std::vector<std::pair<int, UpdateStatement>> inserts;
    for (size_t i = 0; i < rows.size(); ++i) {
        Row& row = *rows[i];
        if (!row.isChanged())
            continue;
        if (row.status == RowStatus::NewModified) {
            inserts.emplace_back(int(i) + 1, UpdateStatement::forInsert(definition_, row, &texts_));
            continue;
        }
        if (!insert(inserts, buffer))
            return false;
        const UpdateStatement statement = UpdateStatement::forUpdate(definition_, row, &texts_);
        if (!statement.sql.isEmpty() && !execute(statement, static_cast<int>(i) + 1, buffer))
            return false;
        rows_.pending.written(row);
    }
    return insert(inserts, buffer);
}

bool UpdateWriter::insert(std::vector<std::pair<int, UpdateStatement>>& inserts, DwBuffer buffer) {
    if (inserts.empty())
        return true;
    RowList& rows = rows_.of(buffer);
    std::vector<Transaction::Change> changes;
    for (const auto& [row, statement] : inserts) {
        if (!statement.sql.isEmpty())
            changes.push_back({statement.sql, statement.params});
    }
    std::vector<long> written;
    const int code = transaction_.executeAll(changes, written);
    std::size_t ran = 0;
    for (const auto& [row, statement] : inserts) {
        if (!statement.sql.isEmpty() && ran++ == written.size()) {
            report(statement, row, buffer, code);
            inserts.clear();
            return false;
        }
        rows_.pending.written(*rows[std::size_t(row) - 1]);
    }
    inserts.clear();
    return true;
}

bool UpdateWriter::execute(const UpdateStatement& statement, int row, DwBuffer buffer) {
    const int code = transaction_.execute(statement.sql, statement.params);
    if (code == 0)
        return true;
    report(statement, row, buffer, code);
    return false;
}

void UpdateWriter::report(const UpdateStatement& statement, int row, DwBuffer buffer, int code) {
    DbErrorEvent event;
    event.sql = statement.sql;
    event.row = row;
    event.buffer = buffer;
    if (code == 100 && statement.kind != UpdateStatement::Kind::Insert) {
        event.sqlDbCode = rowChangedCode;
        event.sqlErrText = QStringLiteral("该行在检索后已被修改或删除，没有保存任何更改。");
    } else {
        event.sqlDbCode = transaction_.SQLDBCode;
        event.sqlErrText = transaction_.SQLErrText;
    }
    report_(event);
}

}  // namespace platform
