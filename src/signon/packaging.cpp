#include "signon/packaging.h"

#include <QCoreApplication>
#include <QSize>

#include "platform/sys/ConnectionSetting.h"
#include "platform/sys/Host.h"
#include "platform/sys/Paths.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Open.h"
#include "signon/ConnectionLostNotice.h"
#include "signon/globals.h"
#include "signon/schema/ShopSchema.h"
#include "signon/w_login.h"

namespace {

using platform::Buttons;
using platform::Icon;

// One settings file for the whole program: the start-up reads the same "pb.ini" that the
// windows later reach through the program directory.
const QString settingsFile = QStringLiteral("pb.ini");

void readConnection(platform::Transaction& sqlca) {
    const QString section = QStringLiteral("database");
    const QString none = QStringLiteral("");
    sqlca.DBMS = platform::profileString(settingsFile, section, QStringLiteral("dbms"), none);
    sqlca.Database =
        platform::profileString(settingsFile, section, QStringLiteral("database"), none);
    sqlca.UserID = platform::profileString(settingsFile, section, QStringLiteral("userid"), none);
    sqlca.DBPass = platform::profileString(settingsFile, section, QStringLiteral("dbpass"), none);
    sqlca.LogID = platform::profileString(settingsFile, section, QStringLiteral("logid"), none);
    sqlca.LogPass =
        platform::profileString(settingsFile, section, QStringLiteral("LogPassWord"), none);
    sqlca.ServerName =
        platform::profileString(settingsFile, section, QStringLiteral("servername"), none);
}

void noticeDatabaseDamaged() {
    platform::host().messageBox(
        QStringLiteral("数据库已损坏"),
        QStringLiteral("本店的数据库已损坏, 刚才的操作没有完成, 也没有保存任何数据。\n"
                       "请让每台终端都退出本程序, 再用最近的备份恢复数据库: 单机的数据库文件, "
                       "把备份的文件复制回原处替换它; 服务器上的数据库, 请管理员从备份恢复。\n"
                       "恢复之前请不要继续录入。"),
        Icon::StopSign, Buttons::OK);
}

// The advice is given only when neither side of the screen matches 1024 by 768.
void warnScreenSize() {
    QSize screen(0, 0);
    if (!platform::host().screenSize(screen))
        screen = QSize(0, 0);
    if (screen.width() == 1024 || screen.height() == 768)
        return;
    platform::host().messageBox(
        QStringLiteral("提示"),
        QStringLiteral("您电脑的分辨率是") + QString::number(screen.width()) + QStringLiteral("*") +
            QString::number(screen.height()) +
            QStringLiteral("  本程序运行最佳在1024*768的分辨率下!") + QStringLiteral("\n") +
            QStringLiteral("建议在控制面板的显示设置中设置分辨率为1024*768后重新运行本程序!"),
        Icon::Information, Buttons::OK);
}

}  // namespace

void packaging::create() {
    QCoreApplication::setApplicationName(AppName);
    resetGlobals();
}

void packaging::open() {
    QSize environment;
    if (!platform::host().screenSize(environment)) {
        platform::host().messageBox(
            QStringLiteral("Application: Open"),
            QStringLiteral("Unable to get environment information.\nHalting ..."),
            Icon::Information, Buttons::OK);
        platform::host().refuseStart();
        platform::host().halt();
        return;
    }
    platform::Transaction& sqlca = globals().sqlca;
    readConnection(sqlca);
    sqlca.DBParm = platform::connectionParameter(platform::currentDirectory());
    sqlca.connect();
    // A file or database that is not the shop's would answer every sign-on with a wrong code.
    const QString problem = sqlca.SQLCode != 0 ? sqlca.SQLErrText : shopDatabaseProblem(sqlca);
    if (!problem.isEmpty()) {
        if (sqlca.isConnected())
            sqlca.disconnect();
        platform::host().messageBox(QStringLiteral("不能连接数据库"), problem, Icon::Information,
                                    Buttons::OK);
        platform::host().refuseStart();
        return;
    }
    // A shop made by an older version searches without its newer indexes until it has them;
    // one that cannot be made (no right to) leaves the program working as before.
    addMissingIndexes(sqlca);
    if (const QString journal = sqlca.useWriteAheadLog(); !journal.isEmpty())
        platform::host().messageBox(QStringLiteral("提示"), journal, Icon::Information,
                                    Buttons::OK);
    sqlca.setConnectionLostNotice(noticeConnectionLost);
    sqlca.setDatabaseDamagedNotice(noticeDatabaseDamaged);
    warnScreenSize();
    platform::open(new w_login);
}

void packaging::destroy() {
    resetGlobals();
}
