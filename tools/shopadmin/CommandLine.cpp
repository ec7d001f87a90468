#include "CommandLine.h"

#include <QMap>

#include "DemoStaff.h"
#include "platform/db/Connector.h"
#include "platform/text/Gbk.h"

namespace shopadmin {

namespace {

// The connection parameter a new shop ships with; the program itself holds no credential.
const QString kShippedDbParm = QStringLiteral("ConnectString='DSN=vorn;UID=dba;PWD=kwt35'");
const QString kDefaultCompany = QStringLiteral("星河电脑城");
// The administrator that the login window's note announces.
const QString kDefaultAdmin = QStringLiteral("4619");

// Widths of the columns these options end up in, in GBK bytes.
constexpr int kCodeBytes = 4;
constexpr int kCompanyBytes = 100;

using Field = QString AdminOptions::*;

const QMap<QString, Field>& setupOptions() {
    static const QMap<QString, Field> options = {
        {"--company", &AdminOptions::company},
        {"--admin-code", &AdminOptions::adminCode},
        {"--admin-password", &AdminOptions::adminPassword},
        {"--dbparm", &AdminOptions::dbparm},
        {"--pg-server", &AdminOptions::pgServer},
        {"--pg-database", &AdminOptions::pgDatabase},
        {"--pg-user", &AdminOptions::pgUser},
        {"--pg-password-file", &AdminOptions::pgPasswordFile},
        {"--admin-password-file", &AdminOptions::adminPasswordFile},
        {"--odbc-password-file", &AdminOptions::odbcPasswordFile},
    };
    return options;
}

const QMap<QString, Field>& noOptions() {
    static const QMap<QString, Field> options;
    return options;
}

const QMap<QString, Field>& passwdOptions() {
    static const QMap<QString, Field> options = {{"--password", &AdminOptions::password}};
    return options;
}

bool isHelp(const QString& argument) {
    return argument == "--help" || argument == "-h";
}

bool hasSurroundingBlanks(const QString& text) {
    return text.trimmed() != text;
}

// Takes the options and positional arguments after the command.
bool takeArguments(const QStringList& arguments, const QMap<QString, Field>& known,
                   AdminOptions& options, QStringList& positional, QStringList& given,
                   QString& error) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString name = arguments[i];
        if (!name.startsWith("--")) {
            positional << name;
            continue;
        }
        if (name == "--odbc" && known.contains("--dbparm")) {
            options.odbc = true;
            continue;
        }
        QString value;
        bool inlineValue = false;
        const qsizetype equals = name.indexOf('=');
        if (equals > 0) {
            value = name.mid(equals + 1);
            name = name.left(equals);
            inlineValue = true;
        }
        if (!known.contains(name)) {
            error = QStringLiteral("unknown option %1 for '%2'").arg(name, options.command);
            return false;
        }
        if (!inlineValue) {
            if (i + 1 >= arguments.size()) {
                error = QStringLiteral("option %1 needs a value").arg(name);
                return false;
            }
            value = arguments[++i];
        }
        options.*known.value(name) = value;
        if (name == "--password") {
            options.passwordGiven = true;
        }
        given << name;
    }
    return true;
}

bool checkCode(const QString& what, const QString& code, QString& error) {
    if (code.isEmpty() || hasSurroundingBlanks(code) || platform::gbkLength(code) > kCodeBytes) {
        error = QStringLiteral("%1 must be 1 to %2 characters without blanks (got '%3')")
                    .arg(what)
                    .arg(kCodeBytes)
                    .arg(code);
        return false;
    }
    return true;
}

// A password file replaces the password in the command line, never goes with it.
bool checkPasswordSources(const AdminOptions& options, const QStringList& given, QString& error) {
    if (given.contains("--admin-password") && given.contains("--admin-password-file")) {
        error = QStringLiteral("give --admin-password or --admin-password-file, not both");
        return false;
    }
    if (!options.odbcPasswordFile.isEmpty() &&
        (!options.odbc || !given.contains("--dbparm") ||
         !platform::Connector::parseConnectString(options.dbparm).pwd.isEmpty())) {
        error = QStringLiteral(
            "--odbc-password-file goes with --odbc and a --dbparm that names the data source "
            "and the login without PWD=");
        return false;
    }
    return true;
}

bool checkSetupOptions(AdminOptions& options, const QStringList& given, QString& error) {
    if (options.company.trimmed().isEmpty() ||
        platform::gbkLength(options.company) > kCompanyBytes) {
        error = QStringLiteral(
                    "--company must be a name of 1 to %1 bytes (a Chinese character "
                    "counts two)")
                    .arg(kCompanyBytes);
        return false;
    }
    if (!checkCode("--admin-code", options.adminCode, error) ||
        !CommandLine::checkPassword("--admin-password", options.adminPassword, error)) {
        return false;
    }
    const bool anyPg = !options.pgServer.isEmpty() || !options.pgDatabase.isEmpty() ||
                       !options.pgUser.isEmpty() || !options.pgPasswordFile.isEmpty();
    if (anyPg && options.odbc) {
        error = QStringLiteral("--odbc and the --pg- options exclude each other");
        return false;
    }
    if (anyPg &&
        (options.pgServer.isEmpty() || options.pgDatabase.isEmpty() || options.pgUser.isEmpty())) {
        error = QStringLiteral("a PostgreSQL shop needs --pg-server, --pg-database and --pg-user");
        return false;
    }
    return checkPasswordSources(options, given, error);
}

void setDefaults(AdminOptions& options) {
    options.company = kDefaultCompany;
    options.adminCode = kDefaultAdmin;
    options.adminPassword = kDefaultAdmin;
    options.dbparm = kShippedDbParm;
}

// What --help shows before the demo operators.
const char* const kUsage =
    "Usage:\n"
    "  shopadmin init DIR [options]     make a new, empty shop in DIR\n"
    "  shopadmin demo DIR [options]     make a shop in DIR filled with a sample shop\n"
    "  shopadmin files DIR              write the program's pictures, sounds and help into\n"
    "                                   DIR, for a new terminal of an existing shop; touches\n"
    "                                   no database and keeps the shop's own zbd.txt\n"
    "  shopadmin passwd DIR CODE [--password P]\n"
    "                                   set the password of operator CODE of the shop in DIR\n"
    "  shopadmin --help                 show this text\n"
    "\n"
    "init and demo create the database with every table, the company name and the first\n"
    "administrator, all in one transaction; then they write the program's pictures, section\n"
    "[database] of DIR/pb.ini (the rest of an existing pb.ini is kept) and DIR/dbparm.ini\n"
    "(the connection parameter, readable by its owner only). They refuse, and change\n"
    "nothing, when the database already holds any of the shop's tables or the server cannot\n"
    "be reached.\n"
    "\n"
    "Options of init and demo:\n"
    "  --company NAME           company name shown in titles and printouts (default "
    "星河电脑城)\n"
    "  --admin-code CODE        first administrator's operator code (default 4619)\n"
    "  --admin-password-file F  read the first administrator's password from the first\n"
    "                           line of F; with F = - from standard input (typed twice\n"
    "                           without echo on a terminal). Default 4619: change it after\n"
    "                           the first sign-on\n"
    "  --admin-password P       the same in the command line, where every user of the\n"
    "                           machine can read it (ps, shell history); kept for scripts\n"
    "  --dbparm TEXT            connection parameter for an ODBC connection (default the\n"
    "                           shipped ConnectString); leave PWD= out and give the\n"
    "                           password with --odbc-password-file\n"
    "  --odbc-password-file F   the ODBC login's password (PWD= of --dbparm) from the first\n"
    "                           line of F, or with F = - from standard input (asked without\n"
    "                           echo on a terminal); it is stored in DIR/dbparm.ini\n"
    "  --odbc                   keep the database in the ODBC data source that --dbparm\n"
    "                           names (its DSN must be set up and its database empty); also\n"
    "                           writes DIR/odbc.ini, an example data source for another\n"
    "                           terminal through the same kind of driver\n"
    "  --pg-server HOST[:PORT]  keep the database on this PostgreSQL server instead of the\n"
    "                           SQLite file DIR/shop.db. A database that does not exist is\n"
    "                           created (UTF8, collation C) when the login may create\n"
    "                           databases; one that exists must be empty\n"
    "  --pg-database NAME       the PostgreSQL database\n"
    "  --pg-user USER           the PostgreSQL login\n"
    "  --pg-password-file F     read the login's password from the first line of F, or with\n"
    "                           F = - from standard input (asked without echo on a\n"
    "                           terminal). It is stored IN CLEAR in pb.ini (key\n"
    "                           LogPassWord); prefer trust or peer authentication or\n"
    "                           ~/.pgpass and leave this out\n"
    "Where several of these read standard input, they read one line each in the order\n"
    "database password, administrator's password.\n"
    "\n"
    "Option of passwd:\n"
    "  --password P             the new password in the command line, where every user of\n"
    "                           the machine can read it; without it the password is read\n"
    "                           from the terminal without echo (twice), or as one line\n"
    "                           from stdin\n"
    "\n"
    "The demo shop's operators besides the administrator (code / password, rights):\n";

}  // namespace

bool CommandLine::parse(const QStringList& arguments, AdminOptions& options, QString& error) {
    options = AdminOptions();
    setDefaults(options);
    if (arguments.isEmpty()) {
        error =
            QStringLiteral("missing command (init, demo, files or passwd); see shopadmin --help");
        return false;
    }
    for (const QString& argument : arguments) {
        if (isHelp(argument) || arguments.first() == "help") {
            options.command = QStringLiteral("help");
            return true;
        }
    }
    options.command = arguments.first();
    const bool setup = options.command == "init" || options.command == "demo";
    const bool passwd = options.command == "passwd";
    if (!setup && !passwd && options.command != "files") {
        error = QStringLiteral("unknown command '%1'; see shopadmin --help").arg(options.command);
        return false;
    }
    QStringList positional;
    QStringList given;
    const QMap<QString, Field>& known =
        setup ? setupOptions() : (passwd ? passwdOptions() : noOptions());
    if (!takeArguments(arguments, known, options, positional, given, error)) {
        return false;
    }
    options.passwordOnCommandLine =
        given.contains("--password") || given.contains("--admin-password") ||
        (given.contains("--dbparm") &&
         !platform::Connector::parseConnectString(options.dbparm).pwd.isEmpty());
    const qsizetype wanted = passwd ? 2 : 1;
    if (positional.size() < wanted) {
        error =
            passwd ? QStringLiteral("missing argument: shopadmin passwd DIR CODE [--password P]")
                   : QStringLiteral("missing DIR: shopadmin %1 DIR [options]").arg(options.command);
        return false;
    }
    if (positional.size() > wanted) {
        error = QStringLiteral("unexpected argument '%1'").arg(positional[wanted]);
        return false;
    }
    options.dir = positional[0];
    if (!setup && !passwd) {
        return true;
    }
    if (passwd) {
        options.code = positional[1];
        return !options.passwordGiven ||
               CommandLine::checkPassword("--password", options.password, error);
    }
    return checkSetupOptions(options, given, error);
}

bool CommandLine::checkPassword(const QString& what, const QString& password, QString& error) {
    if (password.isEmpty()) {
        error = QStringLiteral("%1 must not be empty").arg(what);
        return false;
    }
    if (hasSurroundingBlanks(password)) {
        error = QStringLiteral("%1 must not begin or end with blanks").arg(what);
        return false;
    }
    return true;
}

QString CommandLine::helpText() {
    QString text = QString::fromUtf8(kUsage);
    for (const DemoOperator& op : DemoStaff::operators()) {
        text += QStringLiteral("  %1 / %2  %3 %4 (%5)\n")
                    .arg(op.code, op.password.leftJustified(8), op.qx, op.name, op.role);
    }
    text += QStringLiteral("\nExit status: 0 done, 1 refused or failed, 2 bad command line.\n");
    return text;
}

}  // namespace shopadmin
