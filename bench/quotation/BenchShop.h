#pragma once

#include <QString>
#include <QVariantList>

#include <memory>

namespace platform {
class Transaction;
}

// The generated shop of the benchmarks, made once per engine: the shop's tables, `kCategories`
// categories (20 kinds of 99 categories each, as the category tree shows them), parts() parts
// (codes 100000 on) with ample stock, the first `kLargestCategory` of them in the category
// largestCategory(), the others spread over the rest, and a sales history in proportion:
// `kLinesPerPart` sales lines a part, four to an assembly, `kLinesPerDay` a day back from
// 2024/12/31, so a month holds as many lines whatever the size and history grows with the shop.
// Each customer has three assemblies, years apart. SQLite lives in a temporary folder; the
// PostgreSQL database is made on the server that PACKAGING_TEST_PG names ("host=... port=...
// user=...") and dropped by dropAll().
class BenchShop {
  public:
    // PACKAGING_BENCH_PARTS, 50,000 when it is not set.
    static int parts();
    static constexpr int kLinesPerPart = 11;
    static constexpr int kLinesPerDay = 600;
    static constexpr int kStock = 1000000;
    static constexpr int kCategories = 2000;
    static constexpr int kLargestCategory = 2000;
    static QString largestCategory();
    // The history's last month, as the report windows take it: first and last day.
    static QVariantList lastMonth();
    // Customer `k` of the history (0 to customers() - 1): name and telephone.
    static int customers();
    static QString customerName(int k);
    static QString customerPhone(int k);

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
    bool fillHistory(platform::Transaction& sqlca, QString& error);

    QString dbms_;
    QString database_;
    QString server_;
    QString user_;
};
