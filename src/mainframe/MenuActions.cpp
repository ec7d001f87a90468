#include "mainframe/MenuActions.h"

#include "platform/db/Transaction.h"
#include "platform/sys/Host.h"
#include "platform/sys/Paths.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Open.h"
#include "signon/globals.h"

namespace {

using platform::Buttons;
using platform::Icon;

const QString defaultViewer = QStringLiteral("xdg-open");

QString settingsFile() {
    return platform::joinPath(globals().ls_dir, QStringLiteral("pb.ini"));
}

}  // namespace

void opensSheet(platform::Menu* item, const QString& window) {
    QObject::connect(item, &platform::Menu::clicked, item,
                     [item, window] { platform::openSheet(window, item->frame()); });
}

void opensDialog(platform::Menu* item, const QString& window) {
    QObject::connect(item, &platform::Menu::clicked, item, [window] { platform::open(window); });
}

void printerSetup() {
    platform::host().printerSetup();
}

void initialisation() {
    const QString file = settingsFile();
    const QString other = QStringLiteral("other");
    const QString csh = QStringLiteral("csh");
    if (platform::profileString(file, other, csh, QStringLiteral("")) == QLatin1String("1")) {
        platform::open(QStringLiteral("w_csh"));
        return;
    }
    const int answer = platform::host().messageBox(
        QStringLiteral("提示"), QStringLiteral("您已经做过初始化了，确实还需要初始化吗?"),
        Icon::Question, Buttons::YesNo, 2);
    if (answer != 1)
        return;
    platform::setProfileString(file, other, csh, QStringLiteral("1"));
    platform::host().messageBox(QStringLiteral("提示"),
                                QStringLiteral("请退出本系统，重新运行，进行初始化！"),
                                Icon::Information, Buttons::OK);
}

// The help file is named relative to the current directory of the moment, as the viewer would
// look it up; the viewer gets it as one argument, never through a shell. A viewer that cannot
// start or cannot show the file is reported with its reason.
void systemHelp() {
    QString viewer = platform::profileString(settingsFile(), QStringLiteral("other"),
                                             QStringLiteral("helpviewer"), defaultViewer);
    if (viewer.isEmpty())
        viewer = defaultViewer;
    const QString file =
        platform::joinPath(platform::currentDirectory(), QStringLiteral("pc.html"));
    platform::host().startProgram(viewer, {file}, [](const QString& reason) {
        platform::host().messageBox(QStringLiteral("提示"),
                                    QStringLiteral("无法打开系统帮助：") + reason,
                                    Icon::Exclamation, Buttons::OK);
    });
}

void exitSystem() {
    globals().sqlca.disconnect();
    platform::host().halt();
}
