#include "repair/w_new_wx_in.h"

#include <QTextCursor>

#include "customers/RepairTextLimit.h"
#include "platform/display/Fonts.h"
#include "platform/display/Units.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/MultiLineEdit.h"
#include "platform/ui/StaticText.h"
#include "signon/globals.h"
#include "signon/uf_centerwindows.h"

w_new_wx_in::w_new_wx_in(platform::DataWindowControl* list)
    : platform::Window(platform::WindowType::Response), list_(list) {
    setWindowTitle(QStringLiteral("维修输入"));
    setMinBox(false);
    setMaxBox(false);
    setResizable(false);
    resizeUnits(platform::pixelsToUnitsX(520), platform::pixelsToUnitsY(300));
    const QFont font = platform::runtimeFont(QStringLiteral("宋体"), 10);
    st_1 = new platform::StaticText(
        QStringLiteral("st_1"),
        QStringLiteral("修理记录请控制在124个汉字之内，多余的字符将被截掉。"), this);
    st_1->setFont(font);
    st_1->setTextColor(QColor(0, 0, 128));
    st_1->setGeometry(12, 8, 496, 22);
    mle_1 = new platform::MultiLineEdit(QStringLiteral("mle_1"), this);
    mle_1->setFont(font);
    mle_1->setGeometry(12, 34, 496, 216);
    cb_2 = new platform::CommandButton(QStringLiteral("cb_2"), QStringLiteral("确定"), this);
    cb_2->setFont(font);
    cb_2->setGeometry(320, 262, 84, 28);
    cb_1 = new platform::CommandButton(QStringLiteral("cb_1"), QStringLiteral("取消"), this);
    cb_1->setFont(font);
    cb_1->setGeometry(416, 262, 84, 28);
    setTabOrder(mle_1, cb_1);
    setTabOrder(cb_1, cb_2);
    mle_1->setFocus();

    connect(mle_1, &platform::MultiLineEdit::textChanged, this, [this] {
        if (!cutting_)
            us_en();
    });
    connect(cb_2, &platform::CommandButton::clicked, this, &w_new_wx_in::cb_2_clicked);
    connect(cb_1, &platform::CommandButton::clicked, this, &w_new_wx_in::cb_1_clicked);
}

void w_new_wx_in::open() {
    uf_centerwindows(this);
    cutting_ = true;
    mle_1->setText(globals().w_wxjl);
    mle_1->moveCursor(QTextCursor::End);
    cutting_ = false;
}

void w_new_wx_in::us_en() {
    const QString text = mle_1->text();
    if (!RepairTextLimit::exceeds(text)) {
        st_1->setText(RepairTextLimit::note(text));
        return;
    }
    st_1->setText(QStringLiteral("你已经写入了124个汉字，其余的字符将被截掉"));
    cutting_ = true;
    mle_1->setText(RepairTextLimit::cut(text));
    mle_1->moveCursor(QTextCursor::End);
    cutting_ = false;
}

void w_new_wx_in::cb_2_clicked() {
    Globals& g = globals();
    g.w_wxjl = RepairTextLimit::cut(mle_1->text());
    if (list_)
        list_->setItem(g.w_l, QStringLiteral("xljl"), g.w_wxjl);
    close();
}

void w_new_wx_in::cb_1_clicked() {
    close();
}
