#include <QApplication>

#include "app/ProgramWindows.h"
#include "platform/sys/Host.h"
#include "platform/ui/QtHost.h"
#include "platform/ui/QtTranslations.h"
#include "platform/ui/Window.h"
#include "signon/packaging.h"

int main(int argc, char* argv[]) {
    QApplication qt(argc, argv);
    platform::installChineseQtTranslations(qt);
    platform::QtHost host;
    platform::setHost(&host);
    registerProgramWindows();

    packaging application;
    application.create();
    application.open();
    // The run ends when its last window closes; a start-up that opened none ends it at once.
    const int result = platform::Window::openWindows().isEmpty() ? 0 : qt.exec();
    application.destroy();
    return result;
}
