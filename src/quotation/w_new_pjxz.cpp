#include "quotation/w_new_pjxz.h"

#include <cmath>

#include "platform/display/Fonts.h"
#include "platform/display/Units.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Host.h"
#include "platform/text/Strings.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/StaticText.h"
#include "signon/globals.h"
#include "signon/uf_centerwindows.h"

w_new_pjxz::w_new_pjxz() : platform::Window(platform::WindowType::Response) {
    setWindowTitle(QString());
    setControlMenu(false);
    setMinBox(false);
    setMaxBox(false);
    setResizable(false);
    resizeUnits(platform::pixelsToUnitsX(633), platform::pixelsToUnitsY(440));

    st_2 = new platform::StaticText(
        QStringLiteral("st_2"), QStringLiteral("注：请选中您需要的配件，然后双击鼠标左键。"), this);
    st_2->setTextColor(Qt::blue);
    st_2->setGeometry(20, 10, 276, 14);
    st_1 = new platform::StaticText(QStringLiteral("st_1"),
                                    QStringLiteral("注：红色为暂时缺货的配件。"), this);
    st_1->setTextColor(Qt::red);
    st_1->setGeometry(302, 10, 172, 13);
    dw_1 = new platform::DataWindowControl(QStringLiteral("dw_1"), this);
    dw_1->setDataObject(QStringLiteral("dw_new_xz"));
    dw_1->setGeometry(13, 29, 600, 357);
    cb_1 = new platform::CommandButton(QStringLiteral("cb_1"), QStringLiteral("不选退出"), this);
    cb_1->setGeometry(546, 392, 68, 23);
    const QFont font = platform::runtimeFont(QStringLiteral("宋体"), 10);
    for (QWidget* control :
         {static_cast<QWidget*>(st_2), static_cast<QWidget*>(st_1), static_cast<QWidget*>(cb_1)})
        control->setFont(font);
    setTabOrder(dw_1, cb_1);

    dw_1->clicked = [this](int, int, int row, const QString&) { return dw_1_clicked(row); };
    dw_1->doubleClicked = [this](int, int, int, const QString&) { dw_1_doubleclicked(); };
    dw_1->rButtonDown = [this](int, int, int, const QString&) { dw_1_rbuttondown(); };
    dw_1->rowFocusChanging = [this](int currentRow, int) {
        return dw_1_rowfocuschanging(currentRow);
    };
    connect(cb_1, &platform::CommandButton::clicked, this, &w_new_pjxz::cb_1_clicked);
}

void w_new_pjxz::open() {
    uf_centerwindows(this);
    dw_1->setTransObject(globals().sqlca);
    dw_1->retrieve({globals().new_cs});
}

int w_new_pjxz::dw_1_clicked(int row) {
    dw_1->selectRow(0, false);
    if (row != 0)
        dw_1->selectRow(row, true);
    return 0;
}

void w_new_pjxz::dw_1_doubleclicked() {
    const int row = dw_1->getRow();
    dw_1->selectRow(row, true);
    if (row < 1)
        return;
    Globals& g = globals();
    g.new_pp = dw_1->getItemString(row, QStringLiteral("pp"));
    g.new_gg = dw_1->getItemString(row, QStringLiteral("gg"));
    g.new_pxq = dw_1->getItemString(row, QStringLiteral("pxq"));
    g.new_price = static_cast<float>(dw_1->getItemNumber(row, QStringLiteral("dj")));
    g.new_jk = dw_1->getItemString(row, QStringLiteral("jk"));
    g.new_bz = dw_1->getItemString(row, QStringLiteral("bz"));
    if (dw_1->getItemNumber(row, QStringLiteral("sl")) <= 0) {
        platform::host().messageBox(QStringLiteral("提示"),
                                    QStringLiteral("此配件目前缺货，请另选！"));
        return;
    }
    close();
}

// An empty sale price gives no margin, and so the code of no text.
void w_new_pjxz::dw_1_rbuttondown() {
    const int row = dw_1->getRow();
    dw_1->selectRow(row, true);
    if (row < 1)
        return;
    const float in_price = static_cast<float>(dw_1->getItemNumber(row, QStringLiteral("in_price")));
    if (in_price == 0)
        return;
    QString margin;
    if (!dw_1->getItem(row, QStringLiteral("dj")).isNull()) {
        const float dj = static_cast<float>(dw_1->getItemNumber(row, QStringLiteral("dj")));
        margin = platform::string(static_cast<qint64>(std::round(dj - in_price)));
    }
    dw_1->setItem(row, QStringLiteral("cs1"), marginCode(margin));
}

int w_new_pjxz::dw_1_rowfocuschanging(int currentRow) {
    if (currentRow > 0)
        dw_1->setItem(currentRow, QStringLiteral("cs1"), QStringLiteral(""));
    return 0;
}

void w_new_pjxz::cb_1_clicked() {
    Globals& g = globals();
    g.new_pp = QStringLiteral("");
    g.new_gg = QStringLiteral("");
    g.new_pxq = QStringLiteral("");
    g.new_jk = QStringLiteral("");
    g.new_bz = QStringLiteral("");
    g.new_price = 0;
    close();
}

QString w_new_pjxz::marginCode(const QString& margin) {
    auto at = [&](int i) { return margin.mid(i, 1); };
    switch (margin.size()) {
        case 1:
            return QStringLiteral("X");
        case 2:
            return at(0) + QStringLiteral("SX");
        case 3:
            return at(0) + u'B' + at(1) + QStringLiteral("SX");
        case 4:
            return at(0) + u'Q' + at(1) + u'B' + at(2) + QStringLiteral("SX");
        default:
            return QStringLiteral("XXXXX");
    }
}
