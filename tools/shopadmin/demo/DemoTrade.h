#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>

#include "DemoAssembler.h"
#include "DemoCustomers.h"

namespace shopadmin {

class DemoCatalogue;
class DemoRandom;
class RowWriter;

// A computer the shop sold, for the repair orders that follow it.
struct DemoSoldComputer {
    QString zjh;
    QDate date;
    DemoCustomer customer;
    QString warranty;
};

// The shop's year 2026: an opening delivery, then sales, peer transfers, restocking deliveries
// and a return to a supplier, day by day. It writes jkb, khb, fyzb and pjllb as the program's
// documents would, and keeps every part's stock, prices and supplier in the catalogue, so each
// part's movements add up to its stock.
class DemoTrade {
  public:
    DemoTrade(DemoCatalogue& catalogue, DemoRandom& random, RowWriter& writer);
    ~DemoTrade();

    // False when a row cannot be written (the writer holds why).
    bool run();

    const QList<DemoSoldComputer>& computers() const;
    int sales() const;
    int outstandingSales() const;
    int transfers() const;
    int deliveries() const;
    int supplierReturns() const;

  private:
    struct Private;
    std::unique_ptr<Private> d;
};

}  // namespace shopadmin
