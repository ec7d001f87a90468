#include <gtest/gtest.h>

#include "platform/dw/DefinitionRegistry.h"

namespace {

TEST(CatalogueDefinitions, LoadWithoutFault) {
    EXPECT_TRUE(platform::DefinitionRegistry::compiledIn().contains(QStringLiteral("dw_list")));
    const QStringList faults = platform::DefinitionRegistry::validateAll();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

}  // namespace
