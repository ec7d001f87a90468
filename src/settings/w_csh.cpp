#include "settings/w_csh.h"

#include <QColor>

#include "platform/db/Transaction.h"
#include "platform/display/Fonts.h"
#include "platform/display/Units.h"
#include "platform/sys/Host.h"
#include "platform/sys/Paths.h"
#include "platform/sys/Profile.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/StaticText.h"
#include "signon/globals.h"
#include "signon/uf_centerwindows.h"

namespace {

// A clear button: its caption, the table it empties and the table's name in its messages.
struct Clearing {
    const char* button;
    QString caption;
    QString table;
    QString name;
};

}  // namespace

w_csh::w_csh() : platform::Window(platform::WindowType::Response) {
    setWindowTitle(QStringLiteral("系统初始化"));
    setMinBox(false);
    setMaxBox(false);
    setResizable(false);
    resizeUnits(platform::pixelsToUnitsX(480), platform::pixelsToUnitsY(290));
    createControls();
}

w_csh::~w_csh() = default;

void w_csh::createControls() {
    const QFont note = platform::runtimeFont(QStringLiteral("宋体"), 12);
    st_1 = new platform::StaticText(QStringLiteral("st_1"),
                                    QStringLiteral("提示：初始化操作仅可在正式运行本系统前操作！"),
                                    this);
    st_1->setGeometry(20, 14, 440, 22);
    st_2 = new platform::StaticText(QStringLiteral("st_2"),
                                    QStringLiteral("提示：清除数据后将无法复原，请慎重选择操作！"),
                                    this);
    st_2->setGeometry(20, 42, 440, 22);
    for (platform::StaticText* text : {st_1, st_2}) {
        text->setFont(note);
        text->setTextColor(Qt::red);
    }
    // Left column top to bottom, then the right one.
    const QList<Clearing> clearings = {
        {"cb_1", QStringLiteral("清除客户表所有记录"), QStringLiteral("khb"),
         QStringLiteral("客户表")},
        {"cb_2", QStringLiteral("清除进库表所有记录"), QStringLiteral("jkb"),
         QStringLiteral("进库表")},
        {"cb_3", QStringLiteral("清除明细表所有记录"), QStringLiteral("pjllb"),
         QStringLiteral("明细表")},
        {"cb_8", QStringLiteral("清除销售总表所有记录"), QStringLiteral("fyzb"),
         QStringLiteral("销售总表")},
        {"cb_9", QStringLiteral("清除派工表所有记录"), QStringLiteral("wxpgb"),
         QStringLiteral("维修派工表")},
        {"cb_5", QStringLiteral("清除配件表所有记录"), QStringLiteral("pjb"),
         QStringLiteral("配件表")},
        {"cb_6", QStringLiteral("清除推荐配置所有记录"), QStringLiteral("tjpz"),
         QStringLiteral("推荐配置表")},
        {"cb_7", QStringLiteral("清除供应商所有记录"), QStringLiteral("gys"),
         QStringLiteral("供应商表")},
        {"cb_10", QStringLiteral("清除预付款表所有记录"), QStringLiteral("fkb"),
         QStringLiteral("预付款表")},
    };
    const QFont font = platform::runtimeFont(QStringLiteral("宋体"), 10);
    QList<platform::CommandButton*> buttons;
    for (int i = 0; i < clearings.size(); ++i) {
        const Clearing& clearing = clearings[i];
        auto* button = new platform::CommandButton(QString::fromLatin1(clearing.button),
                                                   clearing.caption, this);
        button->setGeometry(i < 5 ? 30 : 250, 80 + (i % 5) * 38, 200, 28);
        button->setFont(font);
        connect(button, &platform::CommandButton::clicked, this,
                [this, clearing] { clear(clearing.table, clearing.name); });
        buttons.append(button);
    }
    cb_1 = buttons[0];
    cb_2 = buttons[1];
    cb_3 = buttons[2];
    cb_8 = buttons[3];
    cb_9 = buttons[4];
    cb_5 = buttons[5];
    cb_6 = buttons[6];
    cb_7 = buttons[7];
    cb_10 = buttons[8];
    cb_4 = new platform::CommandButton(QStringLiteral("cb_4"), QStringLiteral("退出"), this);
    cb_4->setGeometry(250, 80 + 4 * 38, 200, 28);
    cb_4->setFont(font);
    connect(cb_4, &platform::CommandButton::clicked, this, &w_csh::close);
}

void w_csh::open() {
    uf_centerwindows(this);
}

// The table name is one of the buttons' constants, never data. A table that was empty already
// is as cleared as one just emptied: "no row" counts as success too.
void w_csh::clear(const QString& table, const QString& name) {
    platform::Transaction& sqlca = globals().sqlca;
    sqlca.AutoCommit = false;
    const int code = sqlca.execute(QStringLiteral("DELETE FROM ") + table);
    if ((code == 0 || code == 100) && sqlca.commit() == 0) {
        platform::host().messageBox(QStringLiteral("提示"), name + QStringLiteral("清除成功！"),
                                    platform::Icon::Information, platform::Buttons::OK);
        platform::setProfileString(platform::joinPath(globals().ls_dir, QStringLiteral("pb.ini")),
                                   QStringLiteral("other"), QStringLiteral("csh"),
                                   QStringLiteral("0"));
        return;
    }
    sqlca.rollback();
    platform::host().messageBox(QStringLiteral("错误"), name + QStringLiteral("清除失败！"),
                                platform::Icon::StopSign, platform::Buttons::OK);
}
