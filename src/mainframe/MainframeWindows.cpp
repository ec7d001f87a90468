#include "mainframe/MainframeWindows.h"

#include "mainframe/w_main.h"
#include "platform/ui/WindowRegistry.h"

void registerMainframeWindows() {
    platform::registerWindow(QStringLiteral("w_main"), [] { return new w_main; });
}
