#include "documents/BookingTransaction.h"

#include <QHash>
#include <QMap>

#include "platform/db/Transaction.h"
#include "platform/dw/DataWindow.h"

using platform::DataWindow;

namespace {

// What the lines do to one part: the sum of their quantities and the last line's values.
struct PartChange {
    qint64 sl = 0;
    QVariantList values;
};

QMap<QString, PartChange> byPart(const QList<BookingTransaction::StockChange>& changes) {
    QMap<QString, PartChange> parts;
    for (const BookingTransaction::StockChange& change : changes) {
        PartChange& part = parts[change.xlh];
        part.sl += change.sl;
        part.values = change.values;
    }
    return parts;
}

// The number of the column `name`, a short Latin-1 literal, found through a view of a copy on
// the stack instead of a new string for every staged value.
int columnNumber(const DataWindow& list, const char* name) {
    constexpr qsizetype kLongest = 64;
    char16_t wide[kLongest];
    qsizetype length = 0;
    for (; name[length] != '\0'; ++length) {
        if (length == kLongest)
            return list.columnIndex(QString::fromLatin1(name));
        wide[length] = char16_t(uchar(name[length]));
    }
    return list.columnIndex(QString::fromRawData(reinterpret_cast<const QChar*>(wide), length));
}

}  // namespace

struct BookingTransaction::Private {
    platform::Transaction& sqlca;
    QList<DataWindow*> lists;
    QStringList errors;
    Trouble trouble = Trouble::Statement;
    std::shared_ptr<void> noticeHold;

    // Keeps the first failure's kind and each text once.
    // A broken connection or a lock wait that ran out is what happened, whatever failed before.
    void collect(const QString& text) {
        if (errors.isEmpty() || trouble == Trouble::Statement)
            trouble = troubleOf(sqlca.failure());
        if (!errors.contains(text))
            errors.append(text);
    }

    static Trouble troubleOf(platform::Transaction::Failure failure) {
        switch (failure) {
            case platform::Transaction::Failure::LockTimeout:
                return Trouble::PartBusy;
            case platform::Transaction::Failure::ConnectionLost:
                return Trouble::ConnectionLost;
            case platform::Transaction::Failure::Damaged:
                return Trouble::Damaged;
            default:
                return Trouble::Statement;
        }
    }

    // The stock of the parts `codes`, read in one statement per chunk of codes.
    QHash<QString, QVariant> readStock(const QStringList& codes, bool& ok) {
        constexpr qsizetype kChunk = 500;
        QHash<QString, QVariant> stock;
        for (qsizetype first = 0; first < codes.size(); first += kChunk) {
            const QStringList chunk = codes.mid(first, kChunk);
            QStringList marks(chunk.size(), QStringLiteral("?"));
            QList<QVariantList> rows;
            if (sqlca.select(QStringLiteral("SELECT xlh, sl FROM pjb WHERE xlh IN (%1)")
                                 .arg(marks.join(u',')),
                             QVariantList(chunk.cbegin(), chunk.cend()), rows) != 0) {
                collect(sqlca.SQLErrText);
                ok = false;
                if (trouble != Trouble::Statement)
                    break;
                continue;
            }
            for (const QVariantList& row : rows)
                stock.insert(row.value(0).toString(), row.value(1));
        }
        return stock;
    }

    // The stock of the `changed` parts before `parts` changed it, where it is not empty.
    QHash<QString, qint64> stockBefore(const QMap<QString, PartChange>& parts,
                                       const QStringList& changed, bool& ok) {
        QHash<QString, qint64> before;
        const QHash<QString, QVariant> after = readStock(changed, ok);
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            if (!it.value().isNull())
                before.insert(it.key(), it.value().toLongLong() - parts.value(it.key()).sl);
        }
        return before;
    }
};

BookingTransaction::BookingTransaction(platform::Transaction& sqlca,
                                       std::initializer_list<DataWindow*> lists)
    : d(new Private{sqlca, QList<DataWindow*>(lists), {}, Trouble::Statement, {}}) {
    for (DataWindow* list : d->lists) {
        list->setTransObject(sqlca);
        list->dbError = [this](const platform::DbErrorEvent& event) {
            d->collect(event.sqlErrText);
            return 1;
        };
    }
}

BookingTransaction::~BookingTransaction() {
    for (DataWindow* list : d->lists)
        list->dbError = nullptr;
}

platform::Transaction& BookingTransaction::sqlca() const {
    return d->sqlca;
}

void BookingTransaction::start() {
    for (DataWindow* list : d->lists)
        list->reset();
    d->errors.clear();
    d->trouble = Trouble::Statement;
    d->noticeHold = d->sqlca.holdConnectionLostNotice();
}

void BookingTransaction::stage(DataWindow& list, const Items& items) {
    const int row = list.insertRow(0);
    for (const auto& [column, value] : items)
        list.setItem(row, columnNumber(list, column), value);
}

BookingTransaction::Stock BookingTransaction::changeStock(const QList<StockChange>& changes,
                                                          const QString& assignments) {
    const QMap<QString, PartChange> parts = byPart(changes);
    Stock stock;
    QStringList changed;
    QStringList missing;
    const QString update =
        QStringLiteral("UPDATE pjb SET sl = sl + ?%1 WHERE xlh = ?").arg(assignments);
    std::vector<platform::Transaction::Change> updates;
    for (auto it = parts.cbegin(); it != parts.cend(); ++it)
        updates.push_back({update, QVariantList{it->sl} + it->values + QVariantList{it.key()}});
    // Sent together; after a failure the parts after it are tried again one by one, as each
    // part's update stands alone.
    std::vector<long> rows;
    std::size_t next = 0;
    while (next < updates.size()) {
        const bool ok = d->sqlca.executeAll(std::span(updates).subspan(next), rows) != -1;
        for (const long changedRows : rows) {
            const QString& xlh = updates[next++].params.last().toString();
            (changedRows > 0 ? changed : missing).append(xlh);
        }
        if (ok)
            continue;
        collectError();
        stock.ok = false;
        if (stopped())
            return stock;
        ++next;
    }
    const QHash<QString, qint64> before = d->stockBefore(parts, changed, stock.ok);
    QHash<QString, qint64> moved;
    for (qsizetype i = 0; i < changes.size(); ++i) {
        const StockChange& change = changes[i];
        if (stock.missing < 0 && missing.contains(change.xlh))
            stock.missing = i;
        if (!before.contains(change.xlh)) {
            stock.balances.append(QVariant());
            continue;
        }
        moved[change.xlh] += change.sl;
        stock.balances.append(before.value(change.xlh) + moved[change.xlh]);
    }
    return stock;
}

void BookingTransaction::collectError() {
    d->collect(d->sqlca.SQLErrText);
}

bool BookingTransaction::commit(const Receipt& receipt) {
    platform::Transaction& sqlca = d->sqlca;
    if (sqlca.commit() == 0) {
        d->noticeHold.reset();
        return true;
    }
    collectError();
    if (!sqlca.commitInDoubt()) {
        abandon();
        return false;
    }
    // The lost transaction ends, so that the receipt connects again; a second break found by it
    // is told with the outcome too.
    sqlca.rollback();
    for (DataWindow* list : d->lists)
        list->reset();
    QVariantList row;
    const int found = sqlca.selectInto(receipt.sql, receipt.params, row);
    d->noticeHold.reset();
    if (found == 0)
        return true;
    d->trouble = found == 100 ? Trouble::ConnectionLost : Trouble::InDoubt;
    return false;
}

void BookingTransaction::abandon() {
    d->sqlca.rollback();
    for (DataWindow* list : d->lists)
        list->reset();
    d->noticeHold.reset();
}

const QStringList& BookingTransaction::errors() const {
    return d->errors;
}

BookingTransaction::Trouble BookingTransaction::trouble() const {
    return d->trouble;
}

bool BookingTransaction::stopped() const {
    return !d->errors.isEmpty() && d->trouble != Trouble::Statement;
}
