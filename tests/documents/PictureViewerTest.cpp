#include <gtest/gtest.h>

#include "documents/w_pict.h"
#include "platform/text/TextPrinters.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Picture.h"
#include "platform/ui/StaticText.h"
#include "signon/globals.h"
#include "support/windowhost/ScopedWindowTestHost.h"

namespace {

class PictureViewer : public ::testing::Test {
  protected:
    void SetUp() override {
        resetGlobals();
        globals().ls_dir = QStringLiteral("/shop");
    }
    void TearDown() override {
        delete viewer;
        resetGlobals();
    }

    w_pict* open() {
        viewer = new w_pict;
        viewer->runOpen();
        return viewer;
    }

    testsupport::ScopedWindowTestHost host;
    w_pict* viewer = nullptr;
};

TEST_F(PictureViewer, ShowsThePartsPictureAsGiven) {
    globals().p_pict = QStringLiteral(" pict/cpu.jpg");
    EXPECT_EQ(open()->p_1->pictureName(), QStringLiteral(" pict/cpu.jpg"));
}

TEST_F(PictureViewer, PartWithoutPictureShowsTheDefaultOfTheProgramDirectory) {
    EXPECT_EQ(open()->p_1->pictureName(), QStringLiteral("/shop/wu.jpg"));
}

TEST_F(PictureViewer, ZoomAlternatesAndComesBackFourUnitsShorter) {
    open();
    EXPECT_EQ(viewer->widthUnits(), 1682);
    EXPECT_EQ(viewer->heightUnits(), 1124);
    viewer->cb_2->click();
    EXPECT_EQ(viewer->widthUnits(), 3607);
    EXPECT_EQ(viewer->heightUnits(), 2392);
    EXPECT_EQ(viewer->cb_2->text(), QStringLiteral("缩小"));
    viewer->cb_2->click();
    EXPECT_EQ(viewer->widthUnits(), 1682);
    EXPECT_EQ(viewer->heightUnits(), 1120);
    EXPECT_EQ(viewer->cb_2->text(), QStringLiteral("放大"));
    viewer->cb_2->click();
    EXPECT_EQ(viewer->cb_2->text(), QStringLiteral("缩小"));
}

TEST_F(PictureViewer, ReturnCloses) {
    open()->cb_1->click();
    EXPECT_TRUE(viewer->isClosed());
}

}  // namespace
