#include <QPointer>

#include <gtest/gtest.h>

#include "SessionTest.h"
#include "platform/display/Fonts.h"
#include "platform/display/Units.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Open.h"
#include "platform/ui/Picture.h"
#include "platform/ui/SingleLineEdit.h"
#include "signon/globals.h"
#include "signon/w_login.h"

namespace {

using platform::unitsToPixelsX;
using platform::unitsToPixelsY;

class LoginLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetGlobals();
        login = new w_login;
    }
    void TearDown() override {
        delete login.data();
        testsupport::deleteClosedWindows();
        resetGlobals();
    }

    testsupport::ScopedWindowTestHost host;
    QPointer<w_login> login;
};

struct Placement {
    const char* name;
    int x, y, width, height;
};

QRect pixels(const Placement& p) {
    return QRect(unitsToPixelsX(p.x), unitsToPixelsY(p.y), unitsToPixelsX(p.width),
                 unitsToPixelsY(p.height));
}

// A title bar and nothing more: no control menu, no minimize or maximize box, no sizing
// border.
TEST_F(LoginLayoutTest, TitleBarWithoutBoxesAndAFixedSize) {
    const Qt::WindowFlags flags = login->windowFlags();
    EXPECT_EQ(login->windowType(), Qt::Window);
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    for (const Qt::WindowType box : {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                     Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint})
        EXPECT_FALSE(flags.testFlag(box)) << std::hex << box;
    EXPECT_EQ(login->minimumSize(), login->maximumSize());
    EXPECT_EQ(login->size(), QSize(unitsToPixelsX(1938), unitsToPixelsY(736)));
}

TEST_F(LoginLayoutTest, ControlsStandWhereTheWindowPutsThem) {
    const Placement controls[] = {
        {"st_3", 297, 552, 1339, 56}, {"p_3", 41, 56, 270, 208},    {"cb_2", 1349, 364, 457, 92},
        {"cb_1", 1353, 160, 457, 92}, {"st_2", 695, 300, 457, 52},  {"st_1", 704, 84, 457, 52},
        {"sle_2", 699, 372, 498, 92}, {"sle_1", 699, 160, 503, 92}, {"p_2", 466, 368, 146, 128},
        {"p_1", 453, 128, 146, 128},
    };
    for (const Placement& placement : controls) {
        auto* control = login->findChild<QWidget*>(QString::fromLatin1(placement.name));
        ASSERT_NE(control, nullptr) << placement.name;
        // Pictures shown at their own size take the size of their file.
        if (qobject_cast<platform::Picture*>(control) && placement.width == 146) {
            EXPECT_EQ(control->pos(), pixels(placement).topLeft()) << placement.name;
        } else {
            EXPECT_EQ(control->geometry(), pixels(placement)) << placement.name;
        }
        EXPECT_EQ(control->font().family(), platform::fontFamily(QStringLiteral("宋体")))
            << placement.name;
        EXPECT_EQ(control->font().pixelSize(), platform::pointsToPixels(10)) << placement.name;
    }
}

TEST_F(LoginLayoutTest, WindowShowsItsTextsAndMasksThePassword) {
    EXPECT_EQ(login->windowTitle(), QStringLiteral("用户登陆"));
    EXPECT_EQ(login->widthUnits(), 1938);
    EXPECT_EQ(login->heightUnits(), 736);
    EXPECT_EQ(login->cb_1->text(), QStringLiteral("确定"));
    EXPECT_EQ(login->cb_2->text(), QStringLiteral("取消"));
    EXPECT_FALSE(login->cb_1->isDefault() || login->cb_1->autoDefault());
    EXPECT_FALSE(login->cb_2->isDefault() || login->cb_2->autoDefault());
    EXPECT_EQ(login->sle_2->echoMode(), QLineEdit::Password);
    EXPECT_EQ(login->sle_1->echoMode(), QLineEdit::Normal);
    const QColor blue(0, 0, 255);
    for (const char* name : {"st_1", "st_2", "st_3"}) {
        auto* label = login->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->palette().color(QPalette::WindowText), blue) << name;
    }
    EXPECT_EQ(login->findChild<QLabel*>(QStringLiteral("st_3"))->text(),
              QStringLiteral("注：默认管理员工号4619密码4619，请登陆后修改"));
}

TEST_F(LoginLayoutTest, TabRunsThroughCodePasswordOkCancel) {
    QStringList order;
    QWidget* widget = login->sle_1;
    do {
        if (widget->focusPolicy() & Qt::TabFocus)
            order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != login->sle_1);
    EXPECT_EQ(order, QStringList({"sle_1", "sle_2", "cb_1", "cb_2"}));
}

TEST_F(LoginLayoutTest, OpeningCentresTheWindowAndResetsTheCounter) {
    host.setScreenSize(QSize(1280, 1024));
    globals().input_cc = 5;

    platform::open(login.data());

    EXPECT_EQ(globals().input_cc, 0);
    EXPECT_EQ(login->xUnits(), (platform::pixelsToUnitsX(1280) - 1938) / 2);
    EXPECT_EQ(login->yUnits(), (platform::pixelsToUnitsY(1024) - 736) / 2);
    EXPECT_EQ(login->focusWidget(), login->sle_1);
}

}  // namespace
