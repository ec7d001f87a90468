#include "DemoShopFrame.h"

#include "DemoSummary.h"
#include "RowWriter.h"
#include "ShopBaseRows.h"
#include "ShopFiles.h"
#include "app/ProgramWindows.h"
#include "demo/DemoShop.h"
#include "mainframe/w_main.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Open.h"
#include "signon/MenuRights.h"
#include "signon/globals.h"

namespace testsupport {

namespace {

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

}  // namespace

void DemoShopFrame::SetUp() {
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

QList<platform::Menu*> DemoShopFrame::windowItems() {
    QList<platform::Menu*> items;
    collectWindowItems(frameMenuInstance(), items);
    return items;
}

void DemoShopFrame::closeWindows() {
    for (platform::Window* window : platform::Window::openWindows()) {
        if (window != frame)
            window->close();
    }
    deleteClosedWindows();
}

}  // namespace testsupport
