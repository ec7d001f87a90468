#include <QCoreApplication>
#include <QTextStream>

#include "ShopAdmin.h"

namespace {

// The tool says itself what failed; the Qt SQL drivers' own warnings (a statement the driver
// could not run, with its SQL) would only bury that on the user's terminal.
void keepQtWarningsQuiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        QTextStream(stderr) << message << "\n";
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    qInstallMessageHandler(keepQtWarningsQuiet);
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return shopadmin::ShopAdmin::run(app.arguments().mid(1), out, err);
}
