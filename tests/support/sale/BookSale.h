#pragma once

#include <QList>
#include <QString>

#include "documents/SaleBooking.h"

namespace platform {
class Transaction;
}

namespace testsupport {

// A line of a sale as the quotation window's line list holds it; the part's other columns come
// from its row in pjb.
struct SaleLine {
    QString xlh;
    QString dj{};  // empty: the part's sale price
    int sl = 1;
    QString xgsj{};
};

// Books `lines` with `deal` through the quotation's booking, as the quotation window's save
// does; fails the test unless the sale was booked.
void bookSale(platform::Transaction& sqlca, const QList<SaleLine>& lines,
              const SaleBooking::Deal& deal);

}  // namespace testsupport
