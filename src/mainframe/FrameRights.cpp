#include "mainframe/FrameRights.h"

#include "mainframe/XxbText.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Host.h"
#include "signon/MenuRights.h"
#include "signon/globals.h"

void applyFrameRights(platform::Menu* menu) {
    Globals& g = globals();
    if (switchOffByRights(menu, g.g_qx))
        return;
    const QString title = xxbText(QStringLiteral("1003"));
    const QString text = xxbText(QStringLiteral("2005"));
    platform::host().messageBox(title, text, platform::Icon::StopSign, platform::Buttons::OK);
    g.sqlca.disconnect();
    platform::host().refuseStart();
    platform::host().halt();
}
