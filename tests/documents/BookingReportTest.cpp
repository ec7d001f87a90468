#include <gtest/gtest.h>

#include "documents/SaleBooking.h"
#include "platform/text/TextPrinters.h"
#include "support/windowhost/ScopedWindowTestHost.h"

namespace {

using platform::Icon;
using Status = SaleBooking::Status;

TEST(BookingReport, SuccessIsANote) {
    testsupport::ScopedWindowTestHost host;
    SaleBooking::report({Status::Booked, {}, {}});
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].title, QStringLiteral("提示"));
    EXPECT_EQ(host.messageBoxes()[0].text, QStringLiteral("数据保存成功!"));
    EXPECT_EQ(host.messageBoxes()[0].icon, Icon::Information);
}

TEST(BookingReport, MissingPartNamesBrandAndName) {
    testsupport::ScopedWindowTestHost host;
    SaleBooking::report({Status::MissingPart, QStringLiteral("华硕显卡"), {}});
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].title, QStringLiteral("错误"));
    EXPECT_EQ(host.messageBoxes()[0].text, QStringLiteral("仓库中无华硕显卡的产品，请删除后继续"));
}

TEST(BookingReport, FailureShowsTheDatabaseErrorsThenTheSaveError) {
    testsupport::ScopedWindowTestHost host;
    SaleBooking::report({Status::Failed, {}, {QStringLiteral("duplicate key")}});
    ASSERT_EQ(host.messageBoxes().size(), 2);
    EXPECT_EQ(host.messageBoxes()[0].title, QStringLiteral("数据库错误"));
    EXPECT_EQ(host.messageBoxes()[0].text, QStringLiteral("duplicate key"));
    EXPECT_EQ(host.messageBoxes()[1].title, QStringLiteral("错误"));
    EXPECT_EQ(host.messageBoxes()[1].text, QStringLiteral("数据保存出错,请与管理员联系!"));
    EXPECT_EQ(host.messageBoxes()[1].icon, Icon::StopSign);
}

TEST(BookingReport, EmptyQuotationIsExplained) {
    testsupport::ScopedWindowTestHost host;
    SaleBooking::report({Status::NoLines, {}, {}});
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].title, QStringLiteral("提示"));
    EXPECT_TRUE(host.messageBoxes()[0].text.contains(QStringLiteral("没有配件")));
}

}  // namespace
