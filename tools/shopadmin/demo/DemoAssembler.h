#pragma once

#include <QList>
#include <QString>
#include <limits>

namespace shopadmin {

class DemoCatalogue;
class DemoRandom;

struct DemoLine {
    int part = 0;  // index into DemoCatalogue::parts()
    int quantity = 1;
};

// Puts deals together the way customers buy: a computer whose parts fit each other (socket,
// memory kind, a graphics card where the processor has none), or a few articles over the counter.
class DemoAssembler {
  public:
    enum class Tier { Office = 0, Home = 1, Gaming = 2 };

    DemoAssembler(const DemoCatalogue& catalogue, DemoRandom& random)
        : catalogue_(catalogue), random_(random) {}

    Tier randomTier();
    QList<DemoLine> computer(Tier tier);
    QList<DemoLine> counterSale();
    // Articles for a peer shop: a few parts of one kind or another, several of each.
    QList<DemoLine> transfer();

  private:
    // A random part of `category` whose cost lies in [minFen, maxFen] and that `accept` takes;
    // -1 when there is none.
    template <typename Accept>
    int choose(const QString& category, qint64 minFen, qint64 maxFen, Accept accept);
    int choose(const QString& category, qint64 minFen = 0,
               qint64 maxFen = std::numeric_limits<qint64>::max());
    void addOptional(QList<DemoLine>& lines, const QString& category, int percent);

    const DemoCatalogue& catalogue_;
    DemoRandom& random_;
};

}  // namespace shopadmin
