#include <QGuiApplication>
#include <QTextStream>

#include "ShopPictures.h"

// Build step: draws the program's pictures into the folder given as the only argument.
int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (app.arguments().size() != 2) {
        err << "usage: shopadmin_draw_pictures DIR\n";
        return 2;
    }
    QString error;
    if (!shopadmin::ShopPictures::writeAll(app.arguments()[1], &error)) {
        err << "shopadmin_draw_pictures: " << error << "\n";
        return 1;
    }
    return 0;
}
