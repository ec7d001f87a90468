#pragma once

#include <QString>
#include <QTextStream>

namespace shopadmin {

// Reads a new password: from the terminal without echo, asked twice, or as one line of stdin
// when stdin is not a terminal.
class PasswordPrompt {
  public:
    // False with `error` when nothing could be read or the two entries differ.
    static bool read(const QString& code, QTextStream& err, QString& password, QString& error);
};

}  // namespace shopadmin
