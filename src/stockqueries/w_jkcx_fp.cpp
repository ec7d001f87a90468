#include "stockqueries/w_jkcx_fp.h"

#include "platform/display/Units.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Host.h"
#include "platform/text/Strings.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/SingleLineEdit.h"
#include "platform/ui/StaticText.h"
#include "signon/globals.h"
#include "stockqueries/QueryControls.h"
#include "windowparts/PlacedControls.h"
#include "windowparts/PreviewToggle.h"

w_jkcx_fp::w_jkcx_fp() : platform::Window(platform::WindowType::MdiSheet) {
    setWindowTitle(QStringLiteral("进库查询（按单据号）"));
    setIconFile(QStringLiteral(".\\dn1.ico"));
    resizeUnits(platform::pixelsToUnitsX(880), platform::pixelsToUnitsY(520));
    gb_1 = new platform::GroupBox(QStringLiteral("gb_1"), QString(), this);
    gb_1->setGeometry(8, 2, 864, 44);
    st_1 =
        controls::label(this, QStringLiteral("st_1"), QStringLiteral("单据号："), {18, 18, 60, 18});
    sle_1 = new platform::SingleLineEdit(QStringLiteral("sle_1"), this);
    sle_1->setGeometry(80, 15, 180, 22);
    int x = 276;
    const QList<std::pair<const char*, const char*>> buttons = {
        {"cb_1", "查询"}, {"cb_2", "设置"}, {"cb_3", "预览"}, {"cb_4", "打印"}, {"cb_5", "退出"}};
    QList<platform::CommandButton*> made;
    for (const auto& [name, text] : buttons) {
        made.append(controls::button(this, QString::fromLatin1(name), QString::fromUtf8(text),
                                     {x, 14, 70, 24}));
        x += 78;
    }
    cb_1 = made[0];
    cb_2 = made[1];
    cb_3 = made[2];
    cb_4 = made[3];
    cb_5 = made[4];
    dw_1 = new platform::DataWindowControl(QStringLiteral("dw_1"), this);
    dw_1->setDataObject(QStringLiteral("dw_jkcx_fp"));
    useQueryFont(this);

    connect(cb_1, &QPushButton::clicked, this, &w_jkcx_fp::cb_1_clicked);
    connect(cb_2, &QPushButton::clicked, this, [] { platform::host().printerSetup(); });
    connect(cb_3, &QPushButton::clicked, this, [this] { togglePreview(*dw_1, *cb_3); });
    connect(cb_4, &QPushButton::clicked, this, [this] { dw_1->print(); });
    connect(cb_5, &QPushButton::clicked, this, [this] { close(); });
}

void w_jkcx_fp::resizeEvent(QResizeEvent* event) {
    platform::Window::resizeEvent(event);
    dw_1->setGeometry(8, 52, width() - 16, height() - 60);
}

void w_jkcx_fp::open() {
    dw_1->setTransObject(globals().sqlca);
    dw_1->dataWindow().setProperty(QStringLiteral("t_1.Text"),
                                   globals().dwmc + QStringLiteral("进库商品清单"));
}

void w_jkcx_fp::cb_1_clicked() {
    dw_1->retrieve({platform::trim(sle_1->text())});
}
