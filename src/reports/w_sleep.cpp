#include "reports/w_sleep.h"

#include <QFrame>

#include "platform/display/Fonts.h"
#include "platform/display/Units.h"
#include "platform/ui/Placement.h"
#include "platform/ui/StaticText.h"

namespace {

QFrame* rectangle(QWidget* parent, const char* name, const QColor& fill) {
    auto* r = new QFrame(parent);
    r->setObjectName(QString::fromLatin1(name));
    r->setAutoFillBackground(true);
    QPalette palette = r->palette();
    palette.setColor(QPalette::Window, fill);
    r->setPalette(palette);
    return r;
}

}  // namespace

w_sleep::w_sleep() : platform::Window(platform::WindowType::Popup) {
    setWindowTitle(QStringLiteral("请稍等……"));
    setControlMenu(false);
    setMinBox(false);
    setMaxBox(false);
    setResizable(false);
    resizeUnits(platform::pixelsToUnitsX(380), platform::pixelsToUnitsY(120));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(palette);
    st_1 = new platform::StaticText(QStringLiteral("st_1"),
                                    QStringLiteral("正在进行统计计算,请稍候........."), this);
    st_1->setGeometry(12, 10, 356, 24);
    st_1->setFont(platform::runtimeFont(QStringLiteral("宋体"), 12, true));
    st_1->setTextColor(QColor(0, 0, 128));
    st_2 = new platform::StaticText(QStringLiteral("st_2"), QString(), this);
    st_2->setGeometry(12, 40, 356, 20);
    st_2->setFont(platform::runtimeFont(QStringLiteral("宋体"), 10));
    st_2->setTextColor(QColor(0, 0, 255));
    r_1 = rectangle(this, "r_1", Qt::white);
    platform::placeUnits(r_1, 55, 280, 1500, 60);
    r_2 = rectangle(r_1, "r_2", QColor(0, 0, 255));
    platform::placeUnits(r_2, 0, 0, 9, 60);
    setEnabled(false);
}
