#pragma once

#include <QList>

#include "DemoTrade.h"

namespace shopadmin {

class DemoRandom;
class RowWriter;

// The repair service's pick lists (csb) and repair orders (wxpgb) on computers the shop sold:
// closed ones through the year and a few still open at its end.
class DemoRepairs {
  public:
    // Writes both tables; `open` receives the number of open orders. False when a row fails.
    static bool write(RowWriter& writer, DemoRandom& random,
                      const QList<DemoSoldComputer>& computers, int& open);
};

}  // namespace shopadmin
