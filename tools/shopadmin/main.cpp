#include <QCoreApplication>
#include <QTextStream>

#include "ShopAdmin.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return shopadmin::ShopAdmin::run(app.arguments().mid(1), out, err);
}
