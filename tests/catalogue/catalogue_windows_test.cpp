/*
 * Opens the catalogue windows by their class names, as the frame does, and checks that the
 * registry builds the right types. Names are registered first, then the frame is opened, then the
 * sheets are opened inside it. The suite runs once for each database engine.
 */
#include <QPointer>

#include <gtest/gtest.h>

#include "CatalogueWindowTest.h"
#include "catalogue/CatalogueWindows.h"
#include "catalogue/w_gys.h"
#include "catalogue/w_new_tree.h"
#include "catalogue/w_pjwh.h"
#include "catalogue/w_ppsz.h"
#include "platform/ui/MdiFrame.h"
#include "platform/ui/Open.h"
#include "platform/ui/WindowRegistry.h"

namespace {

class CatalogueWindows : public testsupport::CatalogueWindowTest {};

// The frame's menu items open the windows by these names.
TEST_P(CatalogueWindows, OpenByNameAsSheetsOfTheFrame) {
    // Has to come before any openSheet or create call, which look the windows up by name.
    registerCatalogueWindows();
    QPointer<platform::MdiFrame> frame = new platform::MdiFrame;
    platform::open(frame.data());
    // The empty title is intended: w_gys shows no caption.
    const std::pair<const char*, QString> sheets[] = {
        {"w_pjwh", QStringLiteral("配件维护")},
        {"w_gys", QString()},
        {"w_new_tree", QStringLiteral("电脑配件")},
    };
    for (const auto& [name, title] : sheets) {
        SCOPED_TRACE(name);
        platform::Window* sheet = platform::openSheet(QString::fromLatin1(name), frame.data());
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->className(), QString::fromLatin1(name));
        EXPECT_EQ(sheet->kind(), platform::WindowType::MdiSheet);
        EXPECT_EQ(sheet->windowTitle(), title);
        EXPECT_TRUE(sheet->isOpened());
    }
    // All three sheets stay open side by side; opening one does not replace another.
    EXPECT_EQ(frame->sheets().size(), 3);
    EXPECT_NE(qobject_cast<w_pjwh*>(frame->findSheet(QStringLiteral("w_pjwh"))), nullptr);
    EXPECT_NE(qobject_cast<w_gys*>(frame->findSheet(QStringLiteral("w_gys"))), nullptr);
    EXPECT_NE(qobject_cast<w_new_tree*>(frame->findSheet(QStringLiteral("w_new_tree"))), nullptr);

    // Created without being opened and without a frame, so the test deletes it itself.
    platform::Window* brands = platform::WindowRegistry::create(QStringLiteral("w_ppsz"));
    EXPECT_NE(qobject_cast<w_ppsz*>(brands), nullptr);
    EXPECT_EQ(brands->kind(), platform::WindowType::Response);
    delete brands;
}

INSTANTIATE_TEST_SUITE_P(Engines, CatalogueWindows, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace
