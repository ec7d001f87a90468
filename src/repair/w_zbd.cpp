#include "repair/w_zbd.h"

#include <QFile>
#include <QFrame>

#include <tuple>

#include "platform/display/Fonts.h"
#include "platform/display/Units.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Host.h"
#include "platform/sys/Paths.h"
#include "platform/text/Gbk.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/GbkTextEditor.h"
#include "signon/globals.h"
#include "windowparts/PreviewToggle.h"

w_zbd::w_zbd() : platform::Window(platform::WindowType::MdiSheet) {
    setWindowTitle(QStringLiteral("质保单打印"));
    setIconFile(QStringLiteral(".\\dn1.ico"));
    resizeUnits(platform::pixelsToUnitsX(800), platform::pixelsToUnitsY(600));
    const QFont font = platform::runtimeFont(QStringLiteral("宋体"), 10);
    int x = 10;
    for (auto [control, name, text] : {std::tuple{&cb_5, "cb_5", QStringLiteral("刷新")},
                                       {&cb_4, "cb_4", QStringLiteral("修改")},
                                       {&cb_1, "cb_1", QStringLiteral("预览")},
                                       {&cb_2, "cb_2", QStringLiteral("打印")},
                                       {&cb_3, "cb_3", QStringLiteral("退出")}}) {
        *control = new platform::CommandButton(QString::fromLatin1(name), text, this);
        (*control)->setFont(font);
        (*control)->setGeometry(x, 8, 76, 28);
        x += 82;
    }
    dw_1 = new platform::DataWindowControl(QStringLiteral("dw_1"), this);
    dw_1->setDataObject(QStringLiteral("dw_zbd"));
    dw_1->setFrameShadow(QFrame::Sunken);
    dw_1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    dw_1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    dw_1->setGeometry(10, 44, 780, 546);
    connect(cb_5, &platform::CommandButton::clicked, this, &w_zbd::cb_5_clicked);
    connect(cb_4, &platform::CommandButton::clicked, this, &w_zbd::cb_4_clicked);
    connect(cb_1, &platform::CommandButton::clicked, this, &w_zbd::cb_1_clicked);
    connect(cb_2, &platform::CommandButton::clicked, this, &w_zbd::cb_2_clicked);
    connect(cb_3, &platform::CommandButton::clicked, this, &w_zbd::cb_3_clicked);
}

void w_zbd::open() {
    loadCard();
}

void w_zbd::cb_5_clicked() {
    loadCard();
}

// The card file is GBK, which desktop editors would misread, so the program edits it in an
// editor of its own; the card shows the edit after "刷新". One editor at a time.
void w_zbd::cb_4_clicked() {
    if (!editor_) {
        editor_ = new platform::GbkTextEditor(cardFile());
        editor_->show();
    }
    editor_->raise();
    editor_->activateWindow();
}

void w_zbd::cb_1_clicked() {
    togglePreview(*dw_1, *cb_1);
}

void w_zbd::cb_2_clicked() {
    dw_1->print();
}

void w_zbd::cb_3_clicked() {
    close();
}

QString w_zbd::cardFile() const {
    return platform::joinPath(globals().ls_dir, QStringLiteral("zbd.txt"));
}

// One card at a time: a reload replaces the card instead of adding a copy of it.
void w_zbd::loadCard() {
    QFile file(cardFile());
    if (!file.exists()) {
        platform::host().messageBox(QStringLiteral("提示"), QStringLiteral("找不到质保单文件!"));
        return;
    }
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.read(maxBytes);
    dw_1->reset();
    dw_1->insertRow(0);
    platform::DataWindow& card = dw_1->dataWindow();
    card.setProperty(QStringLiteral("t_1.Text"), globals().dwmc + QStringLiteral("质保单"));
    card.setProperty(QStringLiteral("t_2.Text"), platform::fromGbk(bytes));
}
