#include <QAction>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QToolBar>
#include <QToolButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "MenuFrameTest.h"
#include "platform/ui/FrameMenu.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Open.h"
#include "platform/ui/WindowRegistry.h"
#include "signon/MenuRights.h"

using platform::Menu;
using platform::WindowType;

namespace {

QStringList itemNames(const Menu* menu) {
    QStringList names;
    for (const Menu* entry : menu->items())
        names.append(entry->objectName());
    return names;
}

class MenuBarTest : public MenuFrameTest {};

TEST_P(MenuBarTest, MenusHoldTheirItemsInOrderSeparatorsIncluded) {
    ASSERT_TRUE(openFrame());
    Menu* bar = frameMenuInstance();
    ASSERT_NE(bar, nullptr);

    EXPECT_EQ(itemNames(bar), (QStringList{"m_1", "m_2", "m_3", "m_4", "m_5", "m_6", "m_7"}));
    EXPECT_EQ(itemNames(bar->item({1})),
              (QStringList{"m_1_1", "m_1_2", "m_-", "m_1_3", "m_1_4", "m_1_5", "m_1_6", "m_1_7"}));
    EXPECT_EQ(itemNames(bar->item({2})),
              (QStringList{"m_系统参数设置", "m_2_2", "m_2_3", "m_供应商设置", "m_-1", "m_2_5",
                           "m_2_6", "m_用户重登陆"}));
    EXPECT_EQ(itemNames(bar->item({3})), (QStringList{"m_3_1"}));
    EXPECT_EQ(itemNames(bar->item({4})), (QStringList{"m_4_1", "m_4_2", "m_4_3", "m_4_4", "m_4_5",
                                                      "m_4_6", "m_4_7", "m_4_8", "m_4_9"}));
    EXPECT_EQ(itemNames(bar->item({4, 2})),
              (QStringList{"m_4_2_1", "m_4_2_3", "m_4_2_5", "m_4_2_6", "m_4_2_7", "m_4_2_8",
                           "m_4_2_9", "m_4_2_10", "m_4_2_11", "m_4_2_12", "m_4_2_13"}));
    EXPECT_EQ(itemNames(bar->item({5})), (QStringList{"m_5_1", "m_5_2", "m_5_3", "m_5_4"}));
    EXPECT_EQ(itemNames(bar->item({6})),
              (QStringList{"m_6_1", "m_6_2", "m_6_3", "m_6_4", "m_6_5", "m_6_6", "m_6_7", "m_6_8",
                           "m_6_9", "m_6_10"}));
    EXPECT_EQ(itemNames(bar->item({7})), (QStringList{"m_7_1", "m_7_3", "m_7_4"}));
    for (const char* separator :
         {"m_-", "m_1_6", "m_-1", "m_4_4", "m_4_5", "m_4_8", "m_5_3", "m_6_5", "m_6_9"})
        EXPECT_TRUE(item(separator)->isSeparator()) << separator;
}

TEST_P(MenuBarTest, TextsAsTheMenuShowsThem) {
    ASSERT_TRUE(openFrame());
    const QList<QAction*> menus = frameMenu()->menuBar()->actions();
    QStringList titles;
    for (QAction* menu : menus)
        titles.append(menu->text());
    EXPECT_EQ(titles, (QStringList{"(&K)生意兴隆", "(&S)系统维护", "(&T)推荐配置设置",
                                   "(&O)数据输出", "(&C)修改数据", "(&J)进销存管理", "(&H)帮助"}));

    const std::pair<const char*, const char*> texts[] = {
        {"m_1_1", "电脑配件报价\tF8"},
        {"m_1_2", "客户配置查询\tCtrl+K"},
        {"m_1_3", "客户维修记录"},
        {"m_1_4", "密码修改"},
        {"m_1_5", "同行配件调拨"},
        {"m_1_7", "配件退库"},
        {"m_系统参数设置", "系统参数设置"},
        {"m_2_2", "配件修改维护"},
        {"m_2_3", "打印设置\tCtrl+S"},
        {"m_供应商设置", "供应商设置"},
        {"m_2_5", "操作人员设置"},
        {"m_2_6", "系统初始化"},
        {"m_用户重登陆", "用户重登陆"},
        {"m_3_1", "自定义推荐配置\tCtrl+1"},
        {"m_4_1", "打印配件报价单\tCtrl+P"},
        {"m_4_2", "数据导入导出"},
        {"m_4_2_1", "配件数据导入导出"},
        {"m_4_2_3", "客户配置导入导出"},
        {"m_4_2_5", "供应商数据导入导出"},
        {"m_4_2_6", "操作员数据导入导出"},
        {"m_4_2_7", "进库数据导入导出"},
        {"m_4_2_8", "配件明细表导入导出"},
        {"m_4_2_9", "树型结构表导入导出"},
        {"m_4_2_10", "推荐配置表导入导出"},
        {"m_4_2_11", "费用总表导入导出"},
        {"m_4_2_12", "维修派工表导入导出"},
        {"m_4_2_13", "维修参数表导入导出"},
        {"m_4_3", "装机收入报表\tCtrl+B"},
        {"m_4_6", "打印质保单"},
        {"m_4_7", "客户通讯录"},
        {"m_4_9", "销售费用总表"},
        {"m_5_1", "客户配置数据修改\tCtrl+G"},
        {"m_5_2", "配件类型维护"},
        {"m_5_4", "客户补交货款登记"},
        {"m_6_1", "商品入库"},
        {"m_6_2", "入库情况查询"},
        {"m_6_3", "按入库单据查询"},
        {"m_6_4", "商品进出查询"},
        {"m_6_6", "库存盘底表"},
        {"m_6_7", "购进付款及查询"},
        {"m_6_8", "日配件销售报表"},
        {"m_6_10", "商品退货"},
        {"m_7_1", "系统帮助\tCtrl+H"},
        {"m_7_3", "关于软件"},
        {"m_7_4", "退出系统\tCtrl+Q"},
    };
    for (const auto& [name, text] : texts)
        EXPECT_EQ(item(name)->action()->text(), QString::fromUtf8(text)) << name;
}

TEST_P(MenuBarTest, ShortcutsChooseTheirItemsAlsoFromASheet) {
    ASSERT_TRUE(openFrame());
    standIn(QStringLiteral("w_sheet"));
    platform::openSheet(QStringLiteral("w_sheet"), frame.data());
    activate();
    const std::pair<const char*, QKeySequence> shortcuts[] = {
        {"m_1_1", QKeySequence(Qt::Key_F8)},
        {"m_1_2", QKeySequence(Qt::CTRL | Qt::Key_K)},
        {"m_2_3", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"m_3_1", QKeySequence(Qt::CTRL | Qt::Key_1)},
        {"m_4_1", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"m_4_3", QKeySequence(Qt::CTRL | Qt::Key_B)},
        {"m_5_1", QKeySequence(Qt::CTRL | Qt::Key_G)},
        {"m_7_1", QKeySequence(Qt::CTRL | Qt::Key_H)},
        {"m_7_4", QKeySequence(Qt::CTRL | Qt::Key_Q)},
    };
    QWidget* focus = frame->sheets().first();
    for (const auto& [name, keys] : shortcuts) {
        SCOPED_TRACE(name);
        int clicks = 0;
        const QMetaObject::Connection counting =
            QObject::connect(item(name), &Menu::clicked, [&] { ++clicks; });
        QTest::keySequence(focus, keys);
        QObject::disconnect(counting);
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(item(name)->action()->shortcut(), keys);
    }
}

TEST_P(MenuBarTest, ToolbarRepeatsTheItemsWithPicturesInMenuOrder) {
    ASSERT_TRUE(openFrame());
    const std::tuple<const char*, const char*, const char*> buttons[] = {
        {"m_1_1", "ArrangeIcons!", "电脑配件报价"},
        {"m_1_2", "Custom065!", "客户配置查询"},
        {"m_1_3", "Custom014!", "客户维修记录"},
        {"m_1_4", "CreateIndex!", "密码修改"},
        {"m_1_5", "Custom048!", ""},
        {"m_系统参数设置", "Custom026!", "系统参数设置"},
        {"m_2_2", "ArrangeTables5!", "配件修改维护"},
        {"m_2_3", "Custom074!", "打印设置"},
        {"m_3_1", "Custom093!", "推荐配置"},
        {"m_4_1", "DataWindow!", "打印配件报价单"},
        {"m_4_2", "DataPipeline!", "数据导入导出"},
        {"m_4_3", "ArrangeTables!", "装机收入报表"},
        {"m_5_1", "Clear!", "客户配置数据修改"},
        {"m_7_1", "Help!", "系统帮助"},
        {"m_7_3", "Picture5!", "关于软件"},
        {"m_7_4", "Exit!", "退出系统"},
    };
    const QList<QAction*> shown = frameMenu()->toolBar()->actions();
    ASSERT_EQ(shown.size(), 16);
    QSet<QByteArray> pictures;
    for (int i = 0; i < 16; ++i) {
        const auto& [name, picture, tip] = buttons[i];
        SCOPED_TRACE(name);
        EXPECT_EQ(shown[i], item(name)->toolbarAction());
        EXPECT_EQ(item(name)->toolbarItemName(), QString::fromLatin1(picture));
        EXPECT_EQ(button(name)->toolTip(), QString::fromUtf8(tip));
        const QImage image = button(name)->icon().pixmap(32, 32).toImage();
        pictures.insert(
            QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
    }
    EXPECT_EQ(pictures.size(), 16);
    EXPECT_EQ(item("m_5_2")->toolbarItemText(), QStringLiteral("配件类型维护"));
    EXPECT_EQ(frameMenu()->toolBar()->widgetForAction(item("m_5_2")->toolbarAction()), nullptr);
    EXPECT_EQ(button("m_4_2")->menu(), item("m_4_2")->popup());
}

TEST_P(MenuBarTest, EachItemOpensItsWindow) {
    struct Case {
        const char* item;
        const char* window;
        WindowType type;
    };
    const Case cases[] = {
        {"m_1_1", "w_new_zjbj", WindowType::MdiSheet},
        {"m_1_2", "w_new_khsj", WindowType::MdiSheet},
        {"m_1_3", "w_new_khsj_wx", WindowType::MdiSheet},
        {"m_1_4", "w_change", WindowType::Response},
        {"m_1_5", "w_new_zjbj2", WindowType::MdiSheet},
        {"m_1_7", "w_new_zjth", WindowType::MdiSheet},
        {"m_系统参数设置", "w_footer", WindowType::Response},
        {"m_2_2", "w_pjwh", WindowType::MdiSheet},
        {"m_供应商设置", "w_gys", WindowType::MdiSheet},
        {"m_2_5", "w_czrsz", WindowType::Main},
        {"m_用户重登陆", "w_cdl", WindowType::Main},
        {"m_3_1", "w_new_tjpz", WindowType::MdiSheet},
        {"m_4_1", "w_bjd", WindowType::MdiSheet},
        {"m_4_2_1", "w_drdc", WindowType::MdiSheet},
        {"m_4_2_3", "w_drdc_khpz", WindowType::MdiSheet},
        {"m_4_2_5", "w_drdc_gys", WindowType::MdiSheet},
        {"m_4_2_6", "w_drdc_czr", WindowType::MdiSheet},
        {"m_4_2_7", "w_drdc_jksj", WindowType::MdiSheet},
        {"m_4_2_8", "w_drdc_xx", WindowType::MdiSheet},
        {"m_4_2_9", "w_drdc_tree", WindowType::MdiSheet},
        {"m_4_2_10", "w_drdc_tjpz", WindowType::MdiSheet},
        {"m_4_2_11", "w_drdc_fyzb", WindowType::MdiSheet},
        {"m_4_2_12", "w_drdc_pgb", WindowType::MdiSheet},
        {"m_4_2_13", "w_drdc_csb", WindowType::MdiSheet},
        {"m_4_3", "w_bb", WindowType::Response},
        {"m_4_6", "w_zbd", WindowType::MdiSheet},
        {"m_4_7", "w_kh_txl", WindowType::MdiSheet},
        {"m_4_9", "w_xs_fyzb", WindowType::MdiSheet},
        {"m_5_1", "w_new_khsj_xg", WindowType::MdiSheet},
        {"m_5_2", "w_new_tree", WindowType::MdiSheet},
        {"m_5_4", "w_bjdj", WindowType::MdiSheet},
        {"m_6_1", "w_new_sprk", WindowType::MdiSheet},
        {"m_6_2", "w_jkcx", WindowType::MdiSheet},
        {"m_6_3", "w_jkcx_fp", WindowType::MdiSheet},
        {"m_6_4", "w_jxc_pjcx", WindowType::MdiSheet},
        {"m_6_6", "w_new_kcpd", WindowType::MdiSheet},
        {"m_6_7", "w_jkcx_fk", WindowType::MdiSheet},
        {"m_6_8", "w_r_bb", WindowType::MdiSheet},
        {"m_6_10", "w_new_spth", WindowType::MdiSheet},
        {"m_7_3", "w_about", WindowType::Response},
    };
    ASSERT_TRUE(openFrame());
    for (const Case& c : cases)
        standIn(QString::fromLatin1(c.window), c.type);
    QStringList sheets;
    QStringList modal;
    QStringList ownWindows;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        choose(QString::fromUtf8(c.item));
        const QString window = QString::fromLatin1(c.window);
        if (c.type == WindowType::MdiSheet)
            sheets.append(window);
        else if (c.type == WindowType::Response)
            modal.append(window);
        else
            ownWindows.append(window);
        EXPECT_EQ(sheetNames(), sheets);
        EXPECT_EQ(host.modalWindows(), modal);
    }
    for (const QString& window : ownWindows) {
        platform::Window* opened = platform::WindowRegistry::findOpen(window);
        ASSERT_NE(opened, nullptr) << window.toStdString();
        EXPECT_TRUE(opened->isVisible());
    }
    EXPECT_TRUE(host.messageBoxes().isEmpty());
}

TEST_P(MenuBarTest, ItemsOfWindowsNotThereYetDoNothing) {
    ASSERT_TRUE(openFrame());
    for (const char* name : {"m_1_1", "m_1_3", "m_系统参数设置", "m_2_5", "m_4_2_1", "m_4_3",
                             "m_6_10", "m_4_4", "m_-"})
        choose(QString::fromUtf8(name));

    EXPECT_TRUE(frame->sheets().isEmpty());
    EXPECT_TRUE(host.modalWindows().isEmpty());
    EXPECT_TRUE(host.messageBoxes().isEmpty());
    EXPECT_FALSE(frame->isClosed());
}

TEST_P(MenuBarTest, ChoosingAnOpenSheetAgainBringsItForwardAndListsItOnce) {
    ASSERT_TRUE(openFrame());
    standIn(QStringLiteral("w_new_zjbj"));
    standIn(QStringLiteral("w_new_khsj"));
    activate();

    QTest::keyClick(frame->mdiArea(), Qt::Key_F8);
    choose(QStringLiteral("m_1_2"));
    QTest::keyClick(frame->mdiArea(), Qt::Key_F8);

    EXPECT_EQ(sheetNames(), (QStringList{"w_new_zjbj", "w_new_khsj"}));
    EXPECT_EQ(frame->mdiArea()->activeSubWindow()->widget()->windowTitle(),
              QStringLiteral("w_new_zjbj窗口"));
    QMenu* m_6 = item(QStringLiteral("m_6"))->popup();
    ASSERT_EQ(frameMenu()->windowMenu(), m_6);
    emit m_6->aboutToShow();
    const QList<QAction*> entries = m_6->actions();
    ASSERT_EQ(entries.size(), 10 + 3);
    EXPECT_TRUE(entries[10]->isSeparator());
    EXPECT_EQ(entries[11]->text(), QStringLiteral("&1 w_new_zjbj窗口"));
    EXPECT_TRUE(entries[11]->isChecked());
    EXPECT_EQ(entries[12]->text(), QStringLiteral("&2 w_new_khsj窗口"));
    EXPECT_EQ(item(QStringLiteral("m_6"))->items().size(), 10);
}

INSTANTIATE_TEST_SUITE_P(Engines, MenuBarTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace
