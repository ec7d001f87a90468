#pragma once

#include <QString>

#include <memory>

namespace platform {
class Transaction;
}

// A shop database for the quotation benchmarks, made once per engine: the shop's tables,
// `kCategories` categories (20 kinds of 99 categories each, as the category tree shows them) and
// `kParts` parts (codes 100000 on) with ample stock, the first `kLargestCategory` of them in the
// category largestCategory(), the others spread over the rest. SQLite lives in a temporary folder;
// the PostgreSQL database is made on the server that PACKAGING_TEST_PG names ("host=... port=...
// user=...") and dropped by dropAll().
class BenchShop {
  public:
    static constexpr int kParts = 50000;
    static constexpr int kStock = 1000000;
    static constexpr int kCategories = 2000;
    static constexpr int kLargestCategory = 2000;
    static QString largestCategory();

    // nullptr when the engine is not available (no PACKAGING_TEST_PG) or the shop cannot be made;
    // why in `error`.
    static BenchShop* sqlite(QString& error);
    static BenchShop* postgresql(QString& error);
    static void dropAll();

    ~BenchShop();
    // A further connection to the shop, AutoCommit off; check its SQLCode.
    std::unique_ptr<platform::Transaction> connect() const;
    // Points `transaction` at the shop, unconnected.
    void configure(platform::Transaction& transaction) const;

  private:
    BenchShop() = default;
    bool fill(QString& error);
    bool fillCategories(platform::Transaction& sqlca, QString& error);

    QString dbms_;
    QString database_;
    QString server_;
    QString user_;
};
