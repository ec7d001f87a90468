#pragma once

#include <QString>
#include <QStringList>

#include "AdminOptions.h"

namespace shopadmin {

// The tool's command line: `shopadmin COMMAND DIR [CODE] [options]`.
class CommandLine {
  public:
    // Parses `arguments` (without the program name) into `options`, with the defaults for what
    // is not given. False with `error` set for an unknown command or option, a missing or extra
    // argument, an option without its value, or a value the shop cannot hold. Reads the
    // PostgreSQL password file, and nothing else.
    static bool parse(const QStringList& arguments, AdminOptions& options, QString& error);
    static QString helpText();
    // The rule for every password the tool stores: not empty, no blanks around it (the login
    // trims what is typed). False with `error` naming `what`.
    static bool checkPassword(const QString& what, const QString& password, QString& error);
};

}  // namespace shopadmin
