#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

#include "platform/db/Transaction.h"

// A SQLite shop of generated data, made once per benchmark run: `pjb` with 50,000 parts
// (xlh, lx, pjmc, pp, gg, dj, in_price, sl, pxq, gys) and `khb` with 1,000,000 sales lines
// (zjh, xgsj, xlh, sl, je).
class GeneratedShop {
  public:
    static constexpr int parts = 50000;
    static constexpr int salesLines = 1000000;

    static GeneratedShop& instance();

    QString file() const;
    // A new connection to the shop, AutoCommit off.
    std::unique_ptr<platform::Transaction> connect() const;

  private:
    GeneratedShop();
    void fill();

    QTemporaryDir folder_;
};
