#include "app/ProgramWindows.h"
#include "platform/sys/Host.h"
#include "platform/ui/Application.h"
#include "platform/ui/QtHost.h"
#include "platform/ui/QtTranslations.h"
#include "platform/ui/Window.h"
#include "signon/globals.h"
#include "signon/packaging.h"

int main(int argc, char* argv[]) {
    platform::Application qt(argc, argv);
    // What an interrupted handler wrote is never left half done, nor holding locks.
    qt.setRecovery([] { globals().sqlca.rollback(); });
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
    return result != 0 ? result : host.exitStatus();
}
