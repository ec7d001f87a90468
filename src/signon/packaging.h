#pragma once

#include <QString>

// The application object: where the program starts. open() connects sqlca by the settings
// file and opens the sign-on window; from then on the windows drive the program.
class packaging {
  public:
    const QString AppName = QStringLiteral("packaging");

    // Gives the run a fresh set of globals, sqlca and message among them.
    void create();
    // The start-up: settings, connection, screen check, sign-on window. Opens no window when
    // the environment cannot be queried (after HALT) or the database cannot be reached.
    void open();
    // Releases the globals' objects, the connection with them, while Qt is still running.
    void destroy();
};
