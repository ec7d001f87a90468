#include "ShopAdmin.h"

#include "CommandLine.h"
#include "OperatorPassword.h"
#include "ShopSetup.h"

namespace shopadmin {

int ShopAdmin::run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    AdminOptions options;
    QString error;
    if (!CommandLine::parse(arguments, options, error)) {
        err << "shopadmin: " << error << "\n";
        return 2;
    }
    if (options.command == "help") {
        out << CommandLine::helpText();
        return 0;
    }
    if (options.command == "passwd") {
        return OperatorPassword::run(options, out, err);
    }
    return ShopSetup::run(options, out, err);
}

}  // namespace shopadmin
