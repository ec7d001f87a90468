#include <gtest/gtest.h>

#include "platform/dw/DataStore.h"
#include "platform/dw/DefinitionRegistry.h"
#include "support/windowhost/ScopedWindowTestHost.h"

namespace {

class ConfigurationDefinitions : public ::testing::Test {
  protected:
    testsupport::ScopedWindowTestHost host;
};

TEST_F(ConfigurationDefinitions, LoadWithoutFault) {
    EXPECT_TRUE(platform::DefinitionRegistry::compiledIn().contains(QStringLiteral("dw_new_tjpz")));
    const QStringList faults = platform::DefinitionRegistry::validateAll();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// The operator types the quantity first, then the price; nothing else of a line.
TEST_F(ConfigurationDefinitions, OnlyQuantityAndPriceTakeInputQuantityFirst) {
    platform::DataStore dw_2(QStringLiteral("dw_new_tjpz"));
    for (const char* column : {"zjh", "pjmc", "pp", "gg", "je", "pxq", "xgsj", "xm", "xlh"})
        EXPECT_EQ(dw_2.describe(QString::fromLatin1(column) + QStringLiteral(".TabSequence")),
                  QStringLiteral("0"))
            << column;
    EXPECT_EQ(dw_2.describe(QStringLiteral("sl.TabSequence")), QStringLiteral("10"));
    EXPECT_EQ(dw_2.describe(QStringLiteral("dj.TabSequence")), QStringLiteral("20"));
}

}  // namespace
