#include "ShopAdmin.h"

#include "CommandLine.h"
#include "OperatorPassword.h"
#include "Secrets.h"
#include "ShopFiles.h"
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
    if (!Secrets::read(options, err, error)) {
        err << "shopadmin: " << error << "\n";
        return 2;
    }
    if (options.passwordOnCommandLine) {
        err << "shopadmin: warning: a password in the command line is seen by every user of "
               "this machine (ps, shell history); see shopadmin --help for the safe ways\n";
    }
    if (options.command == "passwd") {
        return OperatorPassword::run(options, out, err);
    }
    if (options.command == "files") {
        return ShopFiles::write(options.dir, out, err);
    }
    return ShopSetup::run(options, out, err);
}

}  // namespace shopadmin
