#include <gtest/gtest.h>

#include "ConfigurationEditor.h"
#include "configurations/w_new_tjpz.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/text/Decimal.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DropDownListBox.h"
#include "quotation/w_new_zjbj.h"

namespace {

using ConfigurationLoad = ConfigurationEditor;

// What the editor saves is what the quotation loads: the same lines, prices and line times.
TEST_P(ConfigurationLoad, TheQuotationLoadsASavedConfigurationAsItsLines) {
    openWindow();
    w->cb_4->click();
    typeName(QStringLiteral("家用配置"));
    chooseCategory(QStringLiteral("CPU"));
    addPart(2);
    chooseCategory(QStringLiteral("内存"));
    addPart(1);
    w->dw_2->setItem(2, QStringLiteral("sl"), 2);
    w->cb_2->click();
    w->cb_1->click();
    const QString firstLineTime = w->dw_2->getItemString(1, QStringLiteral("xgsj"));

    auto* quotation = new w_new_zjbj;
    quotation->runOpen();
    quotation->ddlb_1->setText(QStringLiteral("家用配置"));
    quotation->cb_7->click();
    platform::DataWindowControl* lines = quotation->dw_2;
    ASSERT_EQ(lines->rowCount(), 2);
    EXPECT_EQ(lines->getItemString(1, QStringLiteral("xlh")), QStringLiteral("100001"));
    EXPECT_EQ(lines->getItemString(1, QStringLiteral("xgsj")), firstLineTime);
    EXPECT_EQ(lines->getItemString(2, QStringLiteral("gg")), QStringLiteral("DDR4 16G"));
    EXPECT_EQ(lines->getItemDecimal(2, QStringLiteral("je")),
              *platform::Decimal::fromString(QStringLiteral("798.00")));
    EXPECT_EQ(lines->getItemDecimal(2, QStringLiteral("in_price")),
              *platform::Decimal::fromString(QStringLiteral("320.00")));
}

INSTANTIATE_TEST_SUITE_P(Engines, ConfigurationLoad, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace
