#include <gtest/gtest.h>

#include "platform/dw/DefinitionRegistry.h"
#include "platform/text/TextPrinters.h"
#include "support/windowhost/ScopedWindowTestHost.h"

namespace {

TEST(QuotationDefinitions, LoadWithoutFault) {
    testsupport::ScopedWindowTestHost host;
    const QStringList names = platform::DefinitionRegistry::compiledIn();
    for (const char* name : {"dw_jkl", "dw_new_xz"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
    const QStringList faults = platform::DefinitionRegistry::validateAll();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

}  // namespace
