#include "customers/w_new_wx_in2.h"

#include <QSignalBlocker>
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

w_new_wx_in2::w_new_wx_in2(platform::DataWindowControl* list)
    : platform::Window(platform::WindowType::Response), list_(list) {
    setWindowTitle(QStringLiteral("维修输入"));
    setMinBox(false);
    setMaxBox(false);
    setResizable(false);
    resizeUnits(platform::pixelsToUnitsX(440), platform::pixelsToUnitsY(250));
    st_1 = new platform::StaticText(
        QStringLiteral("st_1"),
        QStringLiteral("修理记录请控制在124个汉字之内，多余的字符将被截掉。"), this);
    st_1->setGeometry(10, 8, 420, 20);
    st_1->setTextColor(QColor(0, 0, 128));
    mle_1 = new platform::MultiLineEdit(QStringLiteral("mle_1"), this);
    mle_1->setGeometry(10, 32, 420, 170);
    cb_2 = new platform::CommandButton(QStringLiteral("cb_2"), QStringLiteral("确定"), this);
    cb_2->setGeometry(240, 212, 80, 26);
    cb_1 = new platform::CommandButton(QStringLiteral("cb_1"), QStringLiteral("取消"), this);
    cb_1->setGeometry(340, 212, 80, 26);
    const QFont font = platform::runtimeFont(QStringLiteral("宋体"), 10);
    for (QWidget* control : {static_cast<QWidget*>(st_1), static_cast<QWidget*>(mle_1),
                             static_cast<QWidget*>(cb_2), static_cast<QWidget*>(cb_1)})
        control->setFont(font);
    setTabOrder(mle_1, cb_1);
    setTabOrder(cb_1, cb_2);
    connect(cb_1, &platform::CommandButton::clicked, this, &w_new_wx_in2::cb_1_clicked);
    connect(cb_2, &platform::CommandButton::clicked, this, &w_new_wx_in2::cb_2_clicked);
}

// The opening text is shown whole, uncounted, until the operator first changes it.
void w_new_wx_in2::open() {
    uf_centerwindows(this);
    mle_1->setText(globals().w_wxjl);
    connect(mle_1, &QPlainTextEdit::textChanged, this, &w_new_wx_in2::mle_1_us_en);
}

// The cut text is set without counting again, so the cut message stays in view.
void w_new_wx_in2::mle_1_us_en() {
    const QString text = mle_1->text();
    if (!RepairTextLimit::exceeds(text)) {
        st_1->setText(RepairTextLimit::note(text));
        return;
    }
    st_1->setText(QStringLiteral("你已经写入了124个汉字，其余是字符将被截掉"));
    const QSignalBlocker quiet(mle_1);
    mle_1->setPlainText(RepairTextLimit::cut(text));
    mle_1->moveCursor(QTextCursor::End);
}

void w_new_wx_in2::cb_1_clicked() {
    close();
}

void w_new_wx_in2::cb_2_clicked() {
    Globals& g = globals();
    g.w_wxjl = RepairTextLimit::cut(mle_1->text());
    list_->setItem(g.w_l, QStringLiteral("xljl"), g.w_wxjl);
    close();
}
