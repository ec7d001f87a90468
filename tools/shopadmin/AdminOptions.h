#pragma once

#include <QString>

namespace shopadmin {

// What the command line asked for; filled by CommandLine::parse.
struct AdminOptions {
    QString command;  // "init", "demo", "passwd" or "help"
    QString dir;      // the shop's program directory
    QString code;     // passwd: the operator whose password is set

    QString company;
    QString adminCode;
    QString adminPassword;
    QString dbparm;

    // A PostgreSQL server instead of the SQLite file; all empty for SQLite.
    QString pgServer;
    QString pgDatabase;
    QString pgUser;
    QString pgPasswordFile;
    QString pgPassword;  // read from pgPasswordFile

    // Where passwords are read from, so that none need stand in the command line: a file's
    // first line, or with "-" standard input. The ODBC one becomes dbparm's PWD=.
    QString adminPasswordFile;
    QString odbcPasswordFile;
    // A password was given in the command line itself, where every user of the machine sees it.
    bool passwordOnCommandLine = false;

    // The database is the ODBC data source that dbparm's ConnectString names.
    bool odbc = false;

    // passwd: the new password; read from the terminal or stdin when not given.
    QString password;
    bool passwordGiven = false;

    bool usesPostgres() const { return !pgServer.isEmpty(); }
};

}  // namespace shopadmin
