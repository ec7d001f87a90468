#pragma once

#include <QTemporaryDir>

// A SQLite shop database of 2,000 categories, 20 product types with 99 part categories each,
// made once; the global sqlca stays connected to it.
class CategoryShop {
  public:
    static CategoryShop& instance();
    QString file() const;

  private:
    CategoryShop();
    QTemporaryDir folder_;
};
