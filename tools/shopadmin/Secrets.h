#pragma once

#include <QString>
#include <QTextStream>

#include "AdminOptions.h"

namespace shopadmin {

// Reads the passwords whose source the command line names (--pg-password-file,
// --odbc-password-file, --admin-password-file): a file's first line, or for "-" standard
// input, typed without echo after a prompt when it is a terminal. Several "-" read in that
// order, one line each.
class Secrets {
  public:
    // False with `error` when a source cannot be read or gives an unusable password.
    static bool read(AdminOptions& options, QTextStream& err, QString& error);
};

}  // namespace shopadmin
