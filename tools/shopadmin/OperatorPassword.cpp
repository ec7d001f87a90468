#include "OperatorPassword.h"

#include "CommandLine.h"
#include "PasswordPrompt.h"
#include "ShopTarget.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Password.h"
#include "signon/schema/ShopSchema.h"

namespace shopadmin {

namespace {

int refuse(QTextStream& err, const QString& message) {
    err << "shopadmin: " << message << "\n"
        << "shopadmin: nothing was changed.\n";
    return 1;
}

}  // namespace

int OperatorPassword::run(const AdminOptions& options, QTextStream& out, QTextStream& err) {
    QString error;
    const std::optional<ShopTarget> target = ShopTarget::fromSettings(options.dir, error);
    if (!target) {
        return refuse(err, error);
    }
    platform::Transaction sqlca;
    target->configure(sqlca);
    if (sqlca.connect() != 0) {
        return refuse(err, QStringLiteral("cannot connect to %1: %2")
                               .arg(target->description(), sqlca.SQLErrText));
    }
    addMissingIndexes(sqlca);
    QVariantList row;
    const int found = sqlca.selectInto(QStringLiteral("SELECT name FROM gzry WHERE code = ?"),
                                       {options.code}, row);
    if (found != 0) {
        return refuse(
            err, found == 100
                     ? QStringLiteral("the shop has no operator with code %1").arg(options.code)
                     : QStringLiteral("cannot read the operators: %1").arg(sqlca.SQLErrText));
    }
    QString password = options.password;
    if (!options.passwordGiven &&
        !PasswordPrompt::readNew(QStringLiteral("New password for operator %1: ").arg(options.code),
                                 err, password, error)) {
        return refuse(err, error);
    }
    if (!CommandLine::checkPassword(QStringLiteral("the password"), password, error)) {
        return refuse(err, error);
    }
    const QString hash = platform::hashPassword(password);
    if (hash.isEmpty()) {
        return refuse(err, QStringLiteral("the password cannot be hashed"));
    }
    if (sqlca.execute(QStringLiteral("UPDATE gzry SET password = ? WHERE code = ?"),
                      {hash, options.code}) != 0 ||
        sqlca.commit() != 0) {
        const QString text = sqlca.SQLErrText;
        sqlca.rollback();
        return refuse(err, QStringLiteral("cannot store the password: %1").arg(text));
    }
    out << "Set the password of operator " << options.code << " (" << row.value(0).toString()
        << ") in " << target->description() << ".\n";
    return 0;
}

}  // namespace shopadmin
