#include <gtest/gtest.h>

#include <memory>

#include "customers/CustomerWindows.h"
#include "platform/dw/DefinitionRegistry.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRegistry.h"

namespace {

TEST(CustomerWindows, FrameItemNamesOpenTheirWindows) {
    registerCustomerWindows();
    const struct {
        const char* name;
        QString title;
        platform::WindowType kind;
    } windows[] = {
        {"w_new_khsj", QStringLiteral("客户配置查询"), platform::WindowType::MdiSheet},
        {"w_new_khsj_xg", QStringLiteral("客户数据修改"), platform::WindowType::MdiSheet},
        {"w_kh_txl", QStringLiteral("客户通讯录"), platform::WindowType::MdiSheet},
        {"w_bjdj", QStringLiteral("客户补交货款登记"), platform::WindowType::MdiSheet},
        {"w_khxg", QStringLiteral("客户配置修改"), platform::WindowType::Main},
    };
    for (const auto& expected : windows) {
        std::unique_ptr<platform::Window> window(
            platform::WindowRegistry::create(QString::fromLatin1(expected.name)));
        ASSERT_NE(window, nullptr) << expected.name;
        EXPECT_EQ(window->className(), QString::fromLatin1(expected.name));
        EXPECT_EQ(window->windowTitle(), expected.title) << expected.name;
        EXPECT_EQ(window->kind(), expected.kind) << expected.name;
    }
}

TEST(CustomerWindows, DefinitionsLoadWithoutFault) {
    const QStringList names = platform::DefinitionRegistry::compiledIn();
    for (const char* name : {"dw_new_khcx", "dw_new_khcx_xg", "dw_kh_txl", "dw_bjdj", "dw_khxg2"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
    const QStringList faults = platform::DefinitionRegistry::validateAll();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

}  // namespace
