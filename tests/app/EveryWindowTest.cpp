#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "DemoSummary.h"
#include "RowWriter.h"
#include "SessionTest.h"
#include "ShopBaseRows.h"
#include "ShopFiles.h"
#include "app/ProgramWindows.h"
#include "demo/DemoShop.h"
#include "documents/DocumentWindow.h"
#include "mainframe/w_main.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Open.h"
#include "platform/ui/TreeView.h"
#include "signon/MenuRights.h"
#include "signon/globals.h"
#include "support/window/Controls.h"

namespace {

// Items that do not open a window of the program: printer setup, the initialisation question,
// help and exit.
const QStringList notWindows = {QStringLiteral("m_2_3"), QStringLiteral("m_2_6"),
                                QStringLiteral("m_7_1"), QStringLiteral("m_7_4")};

void collectWindowItems(platform::Menu* menu, QList<platform::Menu*>& items) {
    for (platform::Menu* item : menu->items()) {
        if (!item->items().isEmpty())
            collectWindowItems(item, items);
        else if (!item->isSeparator() && !notWindows.contains(item->objectName()))
            items.append(item);
    }
}

// The demo shop, an administrator signed on and the frame open, as after a real sign-on.
class EveryWindow : public testsupport::SessionTest {
  protected:
    void SetUp() override {
        SessionTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        shopadmin::AdminOptions options;
        options.command = QStringLiteral("demo");
        options.company = QStringLiteral("星光电脑");
        options.adminCode = QStringLiteral("4619");
        options.adminPassword = QStringLiteral("4619");
        shopadmin::RowWriter writer(globals().sqlca);
        shopadmin::DemoSummary summary;
        ASSERT_TRUE(shopadmin::ShopBaseRows::insert(writer, options) &&
                    shopadmin::DemoShop::load(writer, options, summary))
            << writer.error().toStdString();
        ASSERT_EQ(globals().sqlca.commit(), 0);
        QString error;
        ASSERT_TRUE(shopFolder.isValid());
        ASSERT_TRUE(shopadmin::ShopFiles::copyTo(shopFolder.path(), error)) << error.toStdString();

        registerProgramWindows();
        globals().g_qx = QStringLiteral("9");
        globals().g_operater = QStringLiteral("管理员");
        frame = new w_main;
        platform::open(frame);
        // The frame takes the current directory as the shop folder.
        globals().ls_dir = shopFolder.path();
    }

    QTemporaryDir shopFolder;
    w_main* frame = nullptr;
};

// Every window the menu reaches opens on a shop full of data, reads what it needs without a
// database error, and closes again.
TEST_P(EveryWindow, EveryMenuItemOpensItsWindowWithoutADatabaseError) {
    QList<platform::Menu*> items;
    collectWindowItems(frameMenuInstance(), items);
    ASSERT_GE(items.size(), 40);

    for (platform::Menu* item : items) {
        SCOPED_TRACE(item->objectName().toStdString() + " " + item->text().toStdString());
        host.clearMessageBoxes();
        const qsizetype modalBefore = host.modalWindows().size();

        item->action()->trigger();

        const bool opened = !frame->sheets().isEmpty() ||
                            host.modalWindows().size() > modalBefore ||
                            platform::Window::openWindows().size() > 1;
        EXPECT_TRUE(opened);
        for (const auto& box : host.messageBoxes())
            ADD_FAILURE() << box.title.toStdString() << ": " << box.text.toStdString();
        for (platform::Window* window : platform::Window::openWindows()) {
            if (window != frame)
                window->close();
        }
        testsupport::deleteClosedWindows();
    }
}

// No window opens with the focus on a button that deletes or stores, where an Enter meant for
// nothing would press it; and in every document window Tab and Shift+Tab run from the category
// tree through both lists and back to the tree.
TEST_P(EveryWindow, KeysReachTheTreeAndListsAndOpeningFocusesNothingThatDeletesOrStores) {
    const QStringList deletesOrStores = {"删除",     "删除配置", "删除旧记录", "存盘",    "保存",
                                         "成交存盘", "入库存盘", "退库存盘",   "退货存盘"};
    QList<platform::Menu*> items;
    collectWindowItems(frameMenuInstance(), items);
    int documentWindows = 0;
    for (platform::Menu* item : items) {
        SCOPED_TRACE(item->objectName().toStdString() + " " + item->text().toStdString());
        item->action()->trigger();
        QApplication::setActiveWindow(frame->window());
        QWidget* modal = QApplication::activeModalWidget();
        const QWidget* focused = modal ? modal->focusWidget() : QApplication::focusWidget();
        if (const auto* button = qobject_cast<const QAbstractButton*>(focused))
            EXPECT_FALSE(deletesOrStores.contains(button->text())) << button->text().toStdString();
        for (platform::Window* window : frame->sheets()) {
            auto* document = qobject_cast<DocumentWindow*>(window);
            if (!document)
                continue;
            ++documentWindows;
            for (bool forward : {true, false}) {
                document->tv_1->setFocus(Qt::TabFocusReason);
                const QStringList passed = testsupport::tabCycle(document, forward);
                EXPECT_LT(passed.size(), 60) << "the focus never came back to the tree";
                EXPECT_TRUE(passed.contains(QStringLiteral("dw_1"))) << forward;
                EXPECT_FALSE(
                    passed.filter(QRegularExpression(QStringLiteral("^dw_2(@|$)"))).isEmpty())
                    << passed.join(u' ').toStdString();
            }
        }
        for (platform::Window* window : platform::Window::openWindows()) {
            if (window != frame)
                window->close();
        }
        testsupport::deleteClosedWindows();
    }
    EXPECT_GE(documentWindows, 5);
}

INSTANTIATE_TEST_SUITE_P(Engines, EveryWindow, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace
