#pragma once

#include "platform/db/Transaction.h"

namespace platform {

// An embedded-SQL cursor: constructed as DECLARE, then open, fetch until 100, close. Each call
// sets the owning transaction's SQLCode and returns it. The rows are read when the cursor
// opens, so later statements on the same transaction do not disturb a fetch in progress.
class Transaction::Cursor {
  public:
    Cursor(Transaction& transaction, const QString& sql, const QVariantList& params = {});
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    // Runs the SELECT; fetching starts before its first row.
    int open();
    // The next row into `row`; 100 and an empty `row` after the last one, -1 when not open.
    int fetch(QVariantList& row);
    int close();
    bool isOpen() const;

  private:
    struct Private;
    std::unique_ptr<Private> d;
};

}  // namespace platform
