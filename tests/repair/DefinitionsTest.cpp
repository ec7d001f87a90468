#include <gtest/gtest.h>

#include "platform/dw/DefinitionRegistry.h"

TEST(RepairDefinitions, EveryDefinitionLoads) {
    const QStringList problems = platform::DefinitionRegistry::validateAll();
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}
