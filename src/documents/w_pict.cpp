#include "documents/w_pict.h"

#include "platform/display/Fonts.h"
#include "platform/sys/Paths.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Placement.h"
#include "platform/ui/StaticText.h"
#include "signon/globals.h"
#include "signon/uf_centerwindows.h"

w_pict::w_pict() : platform::Window(platform::WindowType::Response) {
    setControlMenu(false);
    setMinBox(false);
    setMaxBox(false);
    setResizable(false);
    setWindowFlag(Qt::FramelessWindowHint, true);
    resizeUnits(1682, 1124);

    p_1 = new platform::Picture(QStringLiteral("p_1"), this);
    p_1->setFrameShape(QFrame::Box);
    p_1->setEnabled(false);
    p_1->setPictureName(QStringLiteral(".\\wu.JPG"));
    st_1 = new platform::StaticText(QStringLiteral("st_1"),
                                    QStringLiteral("图片最佳分辨率为800*600"), this);
    st_1->setTextColor(Qt::blue);
    cb_2 = new platform::CommandButton(QStringLiteral("cb_2"), QStringLiteral("放大"), this);
    cb_1 = new platform::CommandButton(QStringLiteral("cb_1"), QStringLiteral("返回"), this);
    const QFont font = platform::runtimeFont(QStringLiteral("宋体"), 10);
    for (QWidget* control :
         {static_cast<QWidget*>(st_1), static_cast<QWidget*>(cb_2), static_cast<QWidget*>(cb_1)})
        control->setFont(font);
    layout(false);
    setTabOrder(cb_1, cb_2);
    cb_1->setFocus();

    connect(cb_1, &platform::CommandButton::clicked, this, &w_pict::cb_1_clicked);
    connect(cb_2, &platform::CommandButton::clicked, this, &w_pict::cb_2_clicked);
}

void w_pict::open() {
    uf_centerwindows(this);
    const QString p_pict = globals().p_pict;
    p_1->setPictureName(
        p_pict.isEmpty() ? platform::joinPath(globals().ls_dir, QStringLiteral("wu.jpg")) : p_pict);
}

void w_pict::cb_1_clicked() {
    close();
}

void w_pict::cb_2_clicked() {
    ++i_sjs;
    layout(i_sjs % 2 != 0);
    uf_centerwindows(this);
}

// The normal layout keeps the window 4 units shorter than it opens, as designed.
void w_pict::layout(bool enlarged) {
    if (enlarged) {
        resizeUnits(3607, 2392);
        moveUnits(0, 0);
        platform::placeUnits(p_1, 27, 32, 3415, 2114);
        platform::placeUnits(cb_1, 3122, 2204, 270, 92);
        cb_2->setText(QStringLiteral("缩小"));
        platform::placeUnits(cb_2, 2840, 2204, 283, 92);
        platform::placeUnits(st_1, 2000, 2204, 713, 52);
        return;
    }
    if (i_sjs > 0)
        resizeUnits(1682, 1120);
    platform::placeUnits(p_1, 27, 32, 1600, 932);
    platform::placeUnits(cb_1, 1344, 996, 270, 92);
    cb_2->setText(QStringLiteral("放大"));
    platform::placeUnits(cb_2, 1061, 996, 283, 92);
    platform::placeUnits(st_1, 78, 1012, 713, 52);
}
