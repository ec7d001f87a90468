#pragma once

#include <QString>
#include <QTextStream>

namespace shopadmin {

// Reads a password from the terminal without echo, or as one line of stdin when stdin is not a
// terminal. False with `error` when nothing could be read or the two entries differ.
class PasswordPrompt {
  public:
    // A new password: asked twice on a terminal.
    static bool readNew(const QString& prompt, QTextStream& err, QString& password, QString& error);
    // One that exists already, such as a database login's: asked once.
    static bool readOnce(const QString& prompt, QTextStream& err, QString& password,
                         QString& error);
};

}  // namespace shopadmin
