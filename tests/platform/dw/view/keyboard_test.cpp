#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringList>

#include "ControlFixture.h"
#include "support/host/UserInput.h"

namespace {

// Two stock document lines between the window's fields `before` and `after`, in that tab order.
class Tabbing : public ControlFixture {
  protected:
    void SetUp() override {
        before = new QLineEdit(&window);
        before->setObjectName("before");
        open(QStringLiteral("dw_view_lines"));
        after = new QLineEdit(&window);
        after->setObjectName("after");
        for (QLineEdit* field : {before, after}) {
            field->setGeometry(0, 280, 100, 20);
            field->show();
        }
        addLines();
        dw_1->setFocus();
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        ControlWindow::key(QApplication::focusWidget(), key, modifiers);
    }
    void tab() { press(Qt::Key_Tab); }
    void backTab() { press(Qt::Key_Backtab, Qt::ShiftModifier); }

    // The current item while the focus is in the control, else the field that has it.
    QString where() const {
        QWidget* focus = QApplication::focusWidget();
        if (focus == dw_1 || dw_1->isAncestorOf(focus))
            return QStringLiteral("%1 %2")
                .arg(dw_1->getRow())
                .arg(dw_1->dataWindow().getColumnName());
        return focus ? focus->objectName() : QStringLiteral("nothing");
    }

    QLineEdit* before = nullptr;
    QLineEdit* after = nullptr;
};

TEST_F(Tabbing, TabRunsThroughEveryLineAndLeavesAfterTheLastThenShiftTabComesBack) {
    QStringList visited{where()};
    for (int i = 0; i < 6; ++i) {
        tab();
        visited << where();
    }
    for (int i = 0; i < 7; ++i) {
        backTab();
        visited << where();
    }

    EXPECT_EQ(visited,
              QStringList({"1 in_price", "1 sl", "1 dj", "2 in_price", "2 sl", "2 dj", "after",
                           "2 dj", "2 sl", "2 in_price", "1 dj", "1 sl", "1 in_price", "before"}));
}

TEST_F(Tabbing, CtrlTabLeavesFromAnyItemWithTheTypedValueTakenIn) {
    ASSERT_NE(typeOver(1, "sl", QStringLiteral("7")), nullptr);
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(where(), "after");
    EXPECT_EQ(dw_1->getItemNumber(1, "sl"), 7);

    click(itemPoint(2, "sl"));
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(where(), "before");
    EXPECT_EQ(dw_1->getRow(), 2);
    EXPECT_EQ(dw_1->dataWindow().getColumnName(), "sl");
}

TEST_F(Tabbing, ARefusedValueKeepsTabInItsItem) {
    dw_1->itemError = [](const platform::ItemErrorEvent&) { return 1; };
    click(itemPoint(2, "dj"));
    testsupport::typeText(dw_1->editor(), QStringLiteral("abc"));
    tab();

    EXPECT_EQ(where(), "2 dj");
}

TEST_F(Tabbing, AListThatTakesNoInputPassesTabAndShiftTabOn) {
    for (const char* column : {"in_price", "sl", "dj"})
        dw_1->setTabOrder(column, 0);
    ASSERT_EQ(dw_1->editor(), nullptr);
    dw_1->setFocus();
    tab();
    EXPECT_EQ(where(), "after");
    dw_1->setFocus();
    backTab();
    EXPECT_EQ(where(), "before");
}

}  // namespace

namespace {

// The frame switches its sheets with Ctrl+Tab; inside a list the key leaves the list instead.
TEST(TabbingInASheet, CtrlTabLeavesTheListAndKeepsTheSheet) {
    testsupport::ScopedTestHost host;
    QMdiArea frame;
    frame.resize(800, 600);
    auto* sheet = new QWidget;
    auto* lines = new platform::DataWindowControl(QStringLiteral("dw_1"), sheet);
    lines->setGeometry(0, 0, 400, 200);
    auto* after = new QLineEdit(sheet);
    after->setGeometry(0, 220, 100, 20);
    ASSERT_EQ(lines->setDataObject(QStringLiteral("dw_view_lines")), 1);
    lines->insertRow(0);
    QMdiSubWindow* first = frame.addSubWindow(sheet);
    frame.addSubWindow(new QLineEdit);
    frame.show();
    QApplication::setActiveWindow(&frame);
    frame.setActiveSubWindow(first);
    lines->setFocus();
    ASSERT_TRUE(lines->isAncestorOf(QApplication::focusWidget()));

    QKeyEvent down(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &down);

    EXPECT_EQ(QApplication::focusWidget(), after);
    EXPECT_EQ(frame.activeSubWindow(), first);
}

}  // namespace
