#include "mainframe/w_main.h"

#include "mainframe/FrameRights.h"
#include "mainframe/XxbText.h"
#include "mainframe/m_new.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Paths.h"
#include "platform/ui/FrameMenu.h"
#include "signon/globals.h"

namespace {

// Qt reads "[*]" in a title as the modified mark; doubled it is shown as written.
QString literalTitle(const QString& title) {
    QString shown = title;
    return shown.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

}  // namespace

w_main::w_main() {
    setWindowTitle(QStringLiteral("Untitled"));
    setIconFile(QStringLiteral(".\\dn1.ico"));
    resizeUnits(1979, 1100);
    setWindowState(Qt::WindowMaximized);
    platform::FrameMenu::attach(this, new m_new);
}

void w_main::open() {
    Globals& g = globals();
    g.ls_dir = platform::currentDirectory();
    g.dwmc = xxbText(QStringLiteral("3003"));
    setWindowTitle(literalTitle(g.dwmc + QStringLiteral("云帆易达澄岚") + QStringLiteral("&晴穹")));
    applyFrameRights(platform::FrameMenu::of(this)->menu());
}

// The sheets have closed by now (the frame closes them first and stays open if one refuses).
int w_main::closequery() {
    globals().sqlca.disconnect();
    return 0;
}
