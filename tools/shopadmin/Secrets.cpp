#include "Secrets.h"

#include <QFile>
#include <QRegularExpression>

#include "CommandLine.h"
#include "PasswordPrompt.h"

namespace shopadmin {

namespace {

const QString kStandardInput = QStringLiteral("-");

bool readFirstLine(const QString& path, QString& secret, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error =
            QStringLiteral("cannot read the password file %1: %2").arg(path, file.errorString());
        return false;
    }
    secret = QString::fromUtf8(file.readLine()).remove('\n').remove('\r');
    if (secret.isEmpty()) {
        error = QStringLiteral("the password file %1 is empty").arg(path);
        return false;
    }
    return true;
}

bool readSecret(const QString& source, const QString& prompt, bool isNew, QTextStream& err,
                QString& secret, QString& error) {
    if (source != kStandardInput) {
        return readFirstLine(source, secret, error);
    }
    return isNew ? PasswordPrompt::readNew(prompt, err, secret, error)
                 : PasswordPrompt::readOnce(prompt, err, secret, error);
}

// The connect string splits its items at ';' and ends at '\'', and trims each item.
bool addOdbcPassword(AdminOptions& options, const QString& password, QString& error) {
    if (password.contains(u';') || password.contains(u'\'') || password.trimmed() != password) {
        error = QStringLiteral(
            "the ODBC password cannot be carried in the connection parameter: it holds ; or ' "
            "or begins or ends with a blank");
        return false;
    }
    static const QRegularExpression connectString(
        QStringLiteral(R"((ConnectString\s*=\s*'[^']*?)\s*;?\s*')"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = connectString.match(options.dbparm);
    if (!match.hasMatch()) {
        error = QStringLiteral("--dbparm holds no ConnectString='DSN=...' to add the password to");
        return false;
    }
    options.dbparm.replace(match.capturedStart(), match.capturedLength(),
                           match.captured(1) + QStringLiteral(";PWD=") + password + u'\'');
    return true;
}

}  // namespace

bool Secrets::read(AdminOptions& options, QTextStream& err, QString& error) {
    QString secret;
    if (!options.pgPasswordFile.isEmpty()) {
        if (!readSecret(options.pgPasswordFile,
                        QStringLiteral("Password of the PostgreSQL login %1: ").arg(options.pgUser),
                        false, err, options.pgPassword, error)) {
            return false;
        }
    }
    if (!options.odbcPasswordFile.isEmpty()) {
        if (!readSecret(options.odbcPasswordFile, QStringLiteral("Password of the ODBC login: "),
                        false, err, secret, error) ||
            !addOdbcPassword(options, secret, error)) {
            return false;
        }
    }
    if (!options.adminPasswordFile.isEmpty()) {
        if (!readSecret(
                options.adminPasswordFile,
                QStringLiteral("Password of the first administrator %1: ").arg(options.adminCode),
                true, err, options.adminPassword, error) ||
            !CommandLine::checkPassword(QStringLiteral("the administrator's password"),
                                        options.adminPassword, error)) {
            return false;
        }
    }
    return true;
}

}  // namespace shopadmin
