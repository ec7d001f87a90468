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

TEST(BookingReport, FailureShowsTheSaveErrorAboveTheDatabaseErrorsInOneBox) {
    testsupport::ScopedWindowTestHost host;
    SaleBooking::report(
        {Status::Failed, {}, {QStringLiteral("duplicate key"), QStringLiteral("请先回滚")}});
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].title, QStringLiteral("错误"));
    EXPECT_EQ(host.messageBoxes()[0].text,
              QStringLiteral("数据保存出错,请与管理员联系!\n\nduplicate key\n请先回滚"));
    EXPECT_EQ(host.messageBoxes()[0].icon, Icon::StopSign);
}

// A failure that is not the statement's own is told as what it is, in one box.
TEST(BookingReport, ALostConnectionOrABusyPartIsToldAsSuch) {
    const struct {
        BookingTransaction::Trouble trouble;
        const char* title;
        const char* starts;
    } cases[] = {
        {BookingTransaction::Trouble::ConnectionLost, "数据库连接中断", "与数据库的连接已断开"},
        {BookingTransaction::Trouble::InDoubt, "数据库连接中断", "存盘时与数据库的连接断开了"},
        {BookingTransaction::Trouble::PartBusy, "提示", "配件正在其他终端存盘"},
    };
    for (const auto& c : cases) {
        testsupport::ScopedWindowTestHost host;
        SaleBooking::report({Status::Failed, {}, {QStringLiteral("lost")}, c.trouble});
        ASSERT_EQ(host.messageBoxes().size(), 1) << c.title;
        EXPECT_EQ(host.messageBoxes()[0].title, QString::fromUtf8(c.title));
        EXPECT_TRUE(host.messageBoxes()[0].text.startsWith(QString::fromUtf8(c.starts)))
            << host.messageBoxes()[0].text.toStdString();
    }
}

// The damaged-database notice, shown once when the damage was found, is the press's one message.
TEST(BookingReport, ADamagedDatabaseAddsNoBoxToItsNotice) {
    testsupport::ScopedWindowTestHost host;
    SaleBooking::report({Status::Failed,
                         {},
                         {QStringLiteral("本店的数据库已损坏")},
                         BookingTransaction::Trouble::Damaged});
    EXPECT_TRUE(host.messageBoxes().isEmpty());
}

TEST(BookingReport, EmptyQuotationIsExplained) {
    testsupport::ScopedWindowTestHost host;
    SaleBooking::report({Status::NoLines, {}, {}});
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].title, QStringLiteral("提示"));
    EXPECT_TRUE(host.messageBoxes()[0].text.contains(QStringLiteral("没有配件")));
}

}  // namespace
