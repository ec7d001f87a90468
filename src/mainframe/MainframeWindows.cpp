#include "mainframe/MainframeWindows.h"

#include "mainframe/w_about.h"
#include "mainframe/w_main.h"
#include "platform/ui/WindowRegistry.h"
#include "signon/w_cdl.h"
#include "signon/w_change.h"

void registerMainframeWindows() {
    platform::registerWindow(QStringLiteral("w_main"), [] { return new w_main; });
    platform::registerWindow(QStringLiteral("w_about"), [] { return new w_about; });
    platform::registerWindow(QStringLiteral("w_change"), [] { return new w_change; });
    platform::registerWindow(QStringLiteral("w_cdl"), [] { return new w_cdl; });
}
