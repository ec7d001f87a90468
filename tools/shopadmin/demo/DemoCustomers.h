#pragma once

#include <QList>
#include <QString>

namespace shopadmin {

class DemoRandom;

struct DemoCustomer {
    QString name;
    QString address;
    QString phone;
};

// The shop's customers: people and a few offices of the town, some of whom come back.
class DemoCustomers {
  public:
    explicit DemoCustomers(DemoRandom& random) : random_(random) {}

    // The customer of the next deal.
    DemoCustomer next();

  private:
    DemoCustomer newPerson();
    DemoCustomer newOrganisation();

    DemoRandom& random_;
    QList<DemoCustomer> known_;
};

}  // namespace shopadmin
