#pragma once

#include <QList>
#include <QString>

namespace shopadmin {

// One operator of the demo shop, besides the first administrator.
struct DemoOperator {
    QString code;
    QString name;
    QString password;
    QString qx;
    QString role;  // the rights code's name in the operator window
};

// The demo shop's staff: operators of every rights code, salesmen, repairers and the names that
// the documents carry.
class DemoStaff {
  public:
    static const QList<DemoOperator>& operators();
    // Names of the operators with rights code `qx`.
    static QStringList namesWithRights(const QString& qx);
};

}  // namespace shopadmin
