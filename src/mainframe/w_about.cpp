#include "mainframe/w_about.h"

#include "platform/display/Fonts.h"
#include "platform/display/Units.h"
#include "platform/sys/Profile.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/StaticText.h"
#include "signon/uf_centerwindows.h"

w_about::w_about() : platform::Window(platform::WindowType::Response) {
    setWindowTitle(QStringLiteral("关于软件"));
    setIconFile(QStringLiteral(".\\dn1.ico"));
    setMinBox(false);
    setMaxBox(false);
    setResizable(false);
    resizeUnits(platform::pixelsToUnitsX(525), platform::pixelsToUnitsY(275));

    st_1 = new platform::StaticText(QStringLiteral("st_1"), QString(), this);
    st_1->setTextColor(QColor(0, 0, 255));
    st_1->setFont(platform::runtimeFont(QStringLiteral("宋体"), 12));
    st_1->setGeometry(153, 135, 337, 18);
    cb_1 = new platform::CommandButton(QStringLiteral("cb_1"), QStringLiteral("确定"), this);
    cb_1->setFont(platform::runtimeFont(QStringLiteral("宋体"), 10));
    cb_1->setGeometry(227, 208, 100, 23);
    connect(cb_1, &platform::CommandButton::clicked, this, &w_about::cb_1_clicked);
}

// The version is read by the bare file name, from the working directory of the moment.
void w_about::open() {
    uf_centerwindows(this);
    const QString version =
        platform::profileString(QStringLiteral("pb.ini"), QStringLiteral("other"),
                                QStringLiteral("ver"), QStringLiteral("4.4.3"));
    st_1->setText(QStringLiteral("澄岚版本 ") + version + QStringLiteral("    分辨率 1024*768 "));
}

void w_about::cb_1_clicked() {
    close();
}
