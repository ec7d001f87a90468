#pragma once

#include <QStringList>
#include <QTextStream>

namespace shopadmin {

// The tool: parses the command line and runs the command.
class ShopAdmin {
  public:
    // `arguments` without the program name. Returns the exit status: 0 done, 1 refused or
    // failed, 2 bad command line.
    static int run(const QStringList& arguments, QTextStream& out, QTextStream& err);
};

}  // namespace shopadmin
