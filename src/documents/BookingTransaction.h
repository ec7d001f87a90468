#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <utility>

namespace platform {
class DataWindow;
class Transaction;
}  // namespace platform

// The one transaction a booking of document lines runs in on `sqlca`: the insert lists it stages
// rows in, the stock it changes in pjb, the database errors it collects and its end in one COMMIT
// or ROLLBACK. A press that does not end in COMMIT leaves nothing staged, so the next press books
// every line exactly once. From start() to its end a broken connection is not noticed by sqlca:
// the booking's outcome tells the user what became of the document.
class BookingTransaction {
  public:
    // What one line does to its part's stock; `values` are bound to the booking's further
    // assignments, the last line of a part giving them.
    struct StockChange {
        QString xlh;
        qint64 sl = 0;
        QVariantList values;
    };
    struct Stock {
        // The part's stock after each change, in change order; null where the stock is empty or
        // could not be read.
        QList<QVariant> balances;
        // The first change whose part pjb does not hold; -1 when it holds them all.
        qsizetype missing = -1;
        // False when a statement failed; its error is collected.
        bool ok = true;
    };
    using Items = QList<std::pair<const char*, QVariant>>;
    // What stopped a press that did not book.
    enum class Trouble {
        // A statement failed (errors() has its text).
        Statement,
        // Another terminal held a part's row longer than the lock timeout.
        PartBusy,
        // The connection broke before the document was stored.
        ConnectionLost,
        // The connection broke after COMMIT was sent and could not be made again to find out.
        InDoubt,
        // The database is damaged, which its own notice has told.
        Damaged,
    };
    // A query that finds a row once the document is stored: its number, known before the press.
    struct Receipt {
        QString sql;
        QVariantList params;
    };

    // `lists` are the insert lists, bound here to `sqlca`, their database errors collected
    // instead of shown while the transaction holds its locks.
    BookingTransaction(platform::Transaction& sqlca,
                       std::initializer_list<platform::DataWindow*> lists);
    ~BookingTransaction();
    BookingTransaction(const BookingTransaction&) = delete;
    BookingTransaction& operator=(const BookingTransaction&) = delete;

    platform::Transaction& sqlca() const;

    // Starts a press: empties the insert lists and forgets the errors of the last press.
    void start();
    // Adds a row to `list` with `items` set.
    static void stage(platform::DataWindow& list, const Items& items);

    // Changes each part's stock in the database by what its lines bring (sl = sl + ?, a sale
    // passing negative numbers) and sets `assignments` (", dj = ?, ...") to the values of the
    // part's last line, in part-code order so that terminals booking the same parts lock them in
    // the same order; then reads the new stock back and works out the balance after each line.
    Stock changeStock(const QList<StockChange>& changes, const QString& assignments = {});

    // Collects the error of a statement the booking ran on sqlca() itself.
    void collectError();
    // COMMIT; false, rolled back as by abandon(), when it fails. When the connection broke with
    // the COMMIT sent, it connects again and runs `receipt`: the document is booked if it finds a
    // row, and not if it finds none.
    bool commit(const Receipt& receipt);
    // ROLLBACK, and the insert lists emptied.
    void abandon();
    // The database's texts of the statements of this press that failed, each once.
    const QStringList& errors() const;
    // What stopped the press: a broken connection or a part kept locked over the statements'
    // own failures.
    Trouble trouble() const;
    // True once a failure leaves nothing more to try in this press: the connection broke or a
    // part stayed locked. A statement that failed on its own lets the others run, so that the
    // press reports each write's result.
    bool stopped() const;

  private:
    struct Private;
    std::unique_ptr<Private> d;
};
