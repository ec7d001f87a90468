#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include "platform/display/Fonts.h"

using namespace platform;

TEST(Fonts, LayoutFacesMapToInstalledFamilies) {
    const QStringList installed = QFontDatabase::families();
    for (const char* face : {"宋体", "隶书", "黑体", "楷体_GB2312", "Arial"}) {
        const QString family = fontFamily(QString::fromUtf8(face));
        EXPECT_NE(family, QString::fromUtf8(face)) << face;
        EXPECT_TRUE(installed.contains(family)) << face << " -> " << family.toStdString();
    }
    EXPECT_EQ(fontFamily(QStringLiteral("Wingdings")), QStringLiteral("Wingdings"));
}

TEST(Fonts, PointsAreDrawnAtNinetySixDpi) {
    EXPECT_EQ(pointsToPixels(9), 12);
    EXPECT_EQ(pointsToPixels(10), 13);
    EXPECT_EQ(pointsToPixels(12), 16);
    const QFont font = runtimeFont(QStringLiteral("宋体"), 10, true);
    EXPECT_EQ(font.pixelSize(), 13);
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(QFontInfo(font).family(), fontFamily(QStringLiteral("宋体")));
}
