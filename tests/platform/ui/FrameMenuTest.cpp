#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QToolBar>
#include <QToolButton>
#include <QtTest/QTest>

#include "TestWindows.h"
#include "platform/ui/FrameMenu.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Open.h"
#include "support/windowhost/ScopedWindowTestHost.h"

using platform::FrameMenu;
using platform::Menu;
using platform::WindowType;

namespace {

// Three menus: a toolbar item with a shortcut, a separator, a button without text, a submenu
// with a button, and an item with a shortcut and no button.
Menu* sampleBar() {
    auto* bar = new Menu(QStringLiteral("m_bar"));
    Menu* m_1 = bar->append(QStringLiteral("m_1"), QStringLiteral("(&K)生意兴隆"));
    m_1->append(QStringLiteral("m_1_1"), QStringLiteral("报价\tF8"), 119, QStringLiteral("Help!"),
                QStringLiteral("报价"));
    m_1->append(QStringLiteral("m_-"), QStringLiteral("-"));
    m_1->append(QStringLiteral("m_1_2"), QStringLiteral("调拨"), 0, QStringLiteral("Custom048!"));
    Menu* m_2 = bar->append(QStringLiteral("m_2"), QStringLiteral("(&J)进销存"));
    Menu* sub = m_2->append(QStringLiteral("m_2_1"), QStringLiteral("导入导出"), 0,
                            QStringLiteral("DataPipeline!"), QStringLiteral("导入导出"));
    sub->append(QStringLiteral("m_2_1_1"), QStringLiteral("配件"));
    m_2->append(QStringLiteral("m_2_2"), QStringLiteral("盘点"), 0, QString(),
                QStringLiteral("盘点"));
    Menu* m_3 = bar->append(QStringLiteral("m_3"), QStringLiteral("(&H)帮助"));
    m_3->append(QStringLiteral("m_3_1"), QStringLiteral("退出\tCtrl+X"), 344);
    return bar;
}

class TitledSheet : public platform::Window {
  public:
    TitledSheet(const QString& className, const QString& title)
        : platform::Window(WindowType::MdiSheet), edit(new QLineEdit(this)) {
        setClassName(className);
        setWindowTitle(title);
    }
    QLineEdit* edit;
};

class FrameMenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        frame = new RecordingFrame;
        bar = sampleBar();
        frameMenu = FrameMenu::attach(frame, bar);
        platform::open(frame.data());
        QApplication::setActiveWindow(frame.data());
        ASSERT_EQ(QApplication::activeWindow(), frame.data());
    }
    void TearDown() override {
        delete frame.data();
        processDeferredDeletes();
    }

    Menu* item(const char* name) const { return bar->findItem(QString::fromLatin1(name)); }
    QToolButton* button(const char* name) const {
        return qobject_cast<QToolButton*>(
            frameMenu->toolBar()->widgetForAction(item(name)->toolbarAction()));
    }
    TitledSheet* openSheet(const char* className, const QString& title) {
        auto* sheet = new TitledSheet(QString::fromLatin1(className), title);
        platform::openSheet(sheet, frame.data());
        return sheet;
    }
    QStringList windowMenuTexts() const {
        QStringList texts;
        for (QAction* entry : frameMenu->windowMenu()->actions())
            texts.append(entry->isSeparator() ? QStringLiteral("-") : entry->text());
        return texts;
    }

    testsupport::ScopedWindowTestHost host;
    QPointer<RecordingFrame> frame;
    QPointer<Menu> bar;
    FrameMenu* frameMenu = nullptr;
};

TEST_F(FrameMenuTest, BarShowsTheTopLevelMenusInOrder) {
    const QList<QAction*> menus = frameMenu->menuBar()->actions();
    ASSERT_EQ(menus.size(), 3);
    EXPECT_EQ(menus[0]->text(), QStringLiteral("(&K)生意兴隆"));
    EXPECT_EQ(menus[0]->menu(), item("m_1")->popup());
    EXPECT_EQ(menus[2]->text(), QStringLiteral("(&H)帮助"));
    EXPECT_EQ(frame->mainWindow()->menuBar(), frameMenu->menuBar());
}

TEST_F(FrameMenuTest, ToolbarHasOneButtonPerPictureInMenuOrder) {
    const QList<QAction*> buttons = frameMenu->toolBar()->actions();
    const QList<QAction*> expected{item("m_1_1")->toolbarAction(), item("m_1_2")->toolbarAction(),
                                   item("m_2_1")->toolbarAction()};
    EXPECT_EQ(buttons, expected);
    EXPECT_EQ(button("m_1_1")->toolTip(), QStringLiteral("报价"));
    EXPECT_TRUE(button("m_1_2")->toolTip().isEmpty());
    EXPECT_EQ(button("m_1_2")->accessibleName(), QStringLiteral("调拨"))
        << "a picture-only button is said as its menu item reads";
    EXPECT_EQ(button("m_1_2")->accessibleDescription(), QStringLiteral("m_1_2"));
    EXPECT_FALSE(button("m_1_1")->icon().isNull());
    EXPECT_EQ(button("m_2_1")->popupMode(), QToolButton::InstantPopup);
    EXPECT_EQ(button("m_2_1")->menu(), item("m_2_1")->popup());
}

TEST_F(FrameMenuTest, ShortcutAndButtonFollowTheItemsState) {
    QSignalSpy clicks(item("m_1_1"), &Menu::clicked);

    QTest::keyClick(frame->mdiArea(), Qt::Key_F8);
    QTest::mouseClick(button("m_1_1"), Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 2);

    item("m_1_1")->setEnabled(false);
    QTest::keyClick(frame->mdiArea(), Qt::Key_F8);
    QTest::mouseClick(button("m_1_1"), Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_FALSE(button("m_1_1")->isEnabled());

    item("m_1_1")->setEnabled(true);
    QTest::keyClick(frame->mdiArea(), Qt::Key_F8);
    EXPECT_EQ(clicks.count(), 3);
    EXPECT_TRUE(button("m_1_1")->isEnabled());
}

TEST_F(FrameMenuTest, ShortcutComesBeforeTheFocusedEditField) {
    TitledSheet* sheet = openSheet("w_sheet", QStringLiteral("甲表"));
    sheet->edit->setText(QStringLiteral("abc"));
    sheet->edit->selectAll();
    QApplication::setActiveWindow(frame.data());
    sheet->edit->setFocus();
    ASSERT_TRUE(sheet->edit->hasFocus());
    QSignalSpy clicks(item("m_3_1"), &Menu::clicked);

    QTest::keyClick(sheet->edit, Qt::Key_X, Qt::ControlModifier);

    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(sheet->edit->text(), QStringLiteral("abc"));

    item("m_3_1")->setEnabled(false);
    QTest::keyClick(sheet->edit, Qt::Key_X, Qt::ControlModifier);

    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(sheet->edit->text().isEmpty());
}

TEST_F(FrameMenuTest, OpenSheetsAreListedAtTheEndOfTheNextToLastMenu) {
    TitledSheet* first = openSheet("w_first", QStringLiteral("甲表"));
    openSheet("w_second", QStringLiteral("A&B"));
    ASSERT_EQ(frameMenu->windowMenu(), item("m_2")->popup());

    emit frameMenu->windowMenu()->aboutToShow();
    emit frameMenu->windowMenu()->aboutToShow();

    EXPECT_EQ(windowMenuTexts(),
              (QStringList{QStringLiteral("导入导出"), QStringLiteral("盘点"), QStringLiteral("-"),
                           QStringLiteral("&1 甲表"), QStringLiteral("&2 A&&B")}));
    const QList<QAction*> entries = frameMenu->windowMenu()->actions();
    EXPECT_FALSE(entries[3]->isChecked());
    EXPECT_TRUE(entries[4]->isChecked());
    EXPECT_EQ(item("m_2")->items().size(), 2);

    entries[3]->trigger();
    EXPECT_EQ(frame->mdiArea()->activeSubWindow()->widget(), first);

    first->close();
    emit frameMenu->windowMenu()->aboutToShow();
    EXPECT_EQ(windowMenuTexts(), (QStringList{QStringLiteral("导入导出"), QStringLiteral("盘点"),
                                              QStringLiteral("-"), QStringLiteral("&1 A&&B")}));
}

TEST_F(FrameMenuTest, NoSheetsNoList) {
    emit frameMenu->windowMenu()->aboutToShow();

    EXPECT_EQ(windowMenuTexts(), (QStringList{QStringLiteral("导入导出"), QStringLiteral("盘点")}));
}

TEST_F(FrameMenuTest, AnotherMenuBarReplacesTheFirst) {
    auto* other = new Menu(QStringLiteral("m_other"));
    Menu* only = other->append(QStringLiteral("m_o"), QStringLiteral("(&O)其他"));
    Menu* exit = only->append(QStringLiteral("m_o_1"), QStringLiteral("退出\tCtrl+Q"), 337,
                              QStringLiteral("Exit!"), QStringLiteral("退出"));
    QSignalSpy newClicks(exit, &Menu::clicked);

    FrameMenu* replaced = FrameMenu::attach(frame, other);

    EXPECT_FALSE(bar);
    EXPECT_EQ(FrameMenu::of(frame), replaced);
    EXPECT_EQ(replaced->menuBar()->actions().size(), 1);
    EXPECT_EQ(replaced->toolBar()->actions(), QList<QAction*>{exit->toolbarAction()});
    EXPECT_EQ(frame->mainWindow()->findChildren<QToolBar*>().size(), 1);
    QTest::keyClick(frame->mdiArea(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(newClicks.count(), 1);
    EXPECT_EQ(exit->frame(), frame.data());
}

TEST_F(FrameMenuTest, MenuBelongsToItsFrame) {
    EXPECT_EQ(item("m_2_1_1")->frame(), frame.data());

    delete frame.data();

    EXPECT_FALSE(bar);
}

}  // namespace
