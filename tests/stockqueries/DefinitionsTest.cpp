#include <gtest/gtest.h>

#include "platform/dw/DefinitionRegistry.h"

namespace {

TEST(StockQueryDefinitions, LoadWithoutFault) {
    for (const char* name :
         {"dw_jkcx", "dw_jkcx_5", "dw_jkcx_fp", "dw_jxc_cx2", "dw_kcpdb", "dw_kcpdb_0", "dw_bjd"})
        EXPECT_TRUE(platform::DefinitionRegistry::compiledIn().contains(QString::fromLatin1(name)))
            << name;
    const QStringList faults = platform::DefinitionRegistry::validateAll();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

}  // namespace
