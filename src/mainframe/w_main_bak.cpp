#include "mainframe/w_main_bak.h"

#include <QHash>

#include "mainframe/XxbText.h"
#include "mainframe/m_new.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Host.h"
#include "platform/sys/Paths.h"
#include "platform/sys/Profile.h"
#include "platform/text/Strings.h"
#include "platform/ui/FrameMenu.h"
#include "signon/MenuRights.h"
#include "signon/globals.h"

namespace {

using platform::Buttons;
using platform::Icon;

// The items each rights code switches off in this frame; "9" none.
const QHash<QString, QList<MenuPosition>>& rightsTable() {
    static const QList<MenuPosition> maintenanceToOutput{{2, 1}, {2, 2}, {2, 3}, {2, 4},
                                                         {2, 5}, {2, 6}, {2, 7}, {3, 1},
                                                         {4, 1}, {4, 2}, {4, 3}, {4, 4}};
    const auto row = [](const QList<MenuPosition>& before, const QList<MenuPosition>& after) {
        return before + maintenanceToOutput + after;
    };
    static const QHash<QString, QList<MenuPosition>> table{
        {QStringLiteral("1"), row({{1, 4}}, {{5, 1}, {5, 2}, {6, 2}})},
        {QStringLiteral("5"), {{2, 7}, {4, 4}, {4, 2, 4}}},
        {QStringLiteral("3"), row({{1, 1}, {1, 2}, {1, 5}}, {{5, 1}, {6, 2}})},
        {QStringLiteral("2"), row({{1, 1}, {1, 3}, {1, 4}}, {{5, 1}, {5, 2}, {6, 2}})},
        {QStringLiteral("9"), {}},
    };
    return table;
}

// Qt reads "[*]" in a title as the modified mark; doubled it is shown as written.
QString literalTitle(QString title) {
    return title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

}  // namespace

w_main_bak::w_main_bak() {
    setWindowTitle(QStringLiteral("Untitled"));
    setIconFile(QStringLiteral(".\\dn1.ico"));
    resizeUnits(1979, 1100);
    setWindowState(Qt::WindowMaximized);
    platform::FrameMenu::attach(this, new m_new);
}

void w_main_bak::open() {
    Globals& g = globals();
    g.ls_dir = platform::currentDirectory();
    g.dwmc = xxbText(QStringLiteral("3003"));
    setWindowTitle(literalTitle(g.dwmc + QStringLiteral("云帆易达") + QStringLiteral("&晴穹")));
    readOptions();
    applyRights();
}

void w_main_bak::readOptions() {
    Globals& g = globals();
    const QString other = QStringLiteral("other");
    const auto read = [&](const QString& key, const QString& defaultValue) {
        return platform::profileString(platform::joinPath(g.ls_dir, QStringLiteral("pb.ini")),
                                       other, key, defaultValue);
    };
    const QString slv = read(QStringLiteral("tax"), QStringLiteral("6.0"));
    g.s_jk = read(QStringLiteral("jk"), QStringLiteral("0"));
    const QString rlr = read(QStringLiteral("sell"), QStringLiteral("8.0"));
    g.r_xsl = platform::toReal(rlr);
    g.r_slv = platform::toReal(slv);
}

void w_main_bak::applyRights() {
    Globals& g = globals();
    const auto row = rightsTable().constFind(g.g_qx);
    if (row != rightsTable().constEnd()) {
        for (const MenuPosition& position : *row)
            platform::FrameMenu::of(this)->menu()->item(position)->setEnabled(false);
        return;
    }
    platform::host().messageBox(QStringLiteral("警告"), QStringLiteral("权限错误，系统将退出！"),
                                Icon::StopSign, Buttons::OK);
    g.sqlca.disconnect();
    platform::host().refuseStart();
    platform::host().halt();
}

int w_main_bak::closequery() {
    const int answer = platform::host().messageBox(
        QStringLiteral("退出"), QStringLiteral("确实退出吗?"), Icon::Question, Buttons::YesNo, 2);
    if (answer != 1)
        return 1;
    globals().sqlca.disconnect();
    return 0;
}
