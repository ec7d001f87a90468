#include <gtest/gtest.h>

#include "platform/dw/DefinitionRegistry.h"
#include "support/windowhost/ScopedWindowTestHost.h"

namespace {

// The layouts' date of printing reads the Host's clock.
class ReportDefinitions : public ::testing::Test {
  protected:
    testsupport::ScopedWindowTestHost host;
};

TEST_F(ReportDefinitions, LoadWithoutFault) {
    const QStringList names = platform::DefinitionRegistry::compiledIn();
    for (const char* name :
         {"dw_bbb_new", "dw_rxpj_tj", "dw_fyzb", "dw_fyzb_ywy", "dw_bbb_new_lr2"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
    const QStringList faults = platform::DefinitionRegistry::validateAll();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

}  // namespace
