#include <gtest/gtest.h>

#include "platform/dw/DataStore.h"
#include "platform/dw/DefinitionRegistry.h"
#include "platform/text/TextPrinters.h"
#include "support/windowhost/ScopedWindowTestHost.h"

namespace {

// The sheets' date expression reads the Host's clock.
class DocumentDefinitions : public ::testing::Test {
  protected:
    testsupport::ScopedWindowTestHost host;
};

TEST_F(DocumentDefinitions, LoadWithoutFault) {
    const QStringList names = platform::DefinitionRegistry::compiledIn();
    for (const char* name : {"dw_new_bjxs", "dw_new_pj_temp_1", "dw_new_pj_temp_1_z", "dw_new_khsj",
                             "dw_new_tjpz_zj", "dw_spllb", "dw_xsfyzb"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
    const QStringList faults = platform::DefinitionRegistry::validateAll();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

TEST_F(DocumentDefinitions, PartsListPaintsNegativeStockRedAndStripesTheRest) {
    platform::DataStore dw_1(QStringLiteral("dw_new_bjxs"));
    for (int stock : {0, 3, -1, 5}) {
        const int row = dw_1.insertRow(0);
        dw_1.setItem(row, QStringLiteral("sl"), stock);
    }
    const QString color = QStringLiteral("DataWindow.Detail.Color");
    const int red = 80 * 65536 + 50 * 256 + 250;
    const int green = 200 * 65536 + 255 * 256 + 180;
    const int white = 255 * 65536 + 255 * 256 + 255;
    auto colorOf = [&](int row) {
        return platform::Decimal::fromVariant(dw_1.propertyValue(color, row)).toInt64();
    };
    EXPECT_EQ(colorOf(1), green);
    EXPECT_EQ(colorOf(2), white);
    EXPECT_EQ(colorOf(3), red);
    EXPECT_EQ(colorOf(4), white);
}

TEST_F(DocumentDefinitions, SheetEditsOnlyQuantityThenPrice) {
    for (const char* name : {"dw_new_pj_temp_1", "dw_new_pj_temp_1_z"}) {
        platform::DataStore dw_2(QString::fromLatin1(name));
        QStringList editable;
        for (const platform::ColumnDefinition& column : dw_2.definition().columns) {
            if (column.tabOrder > 0)
                editable.append(column.name);
        }
        EXPECT_EQ(editable, (QStringList{"dj", "sl"})) << name;
        EXPECT_LT(dw_2.describe(QStringLiteral("sl.TabSequence")).toInt(),
                  dw_2.describe(QStringLiteral("dj.TabSequence")).toInt())
            << name;
    }
}

TEST_F(DocumentDefinitions, SheetVariantsDifferInTitleAndWarrantyNote) {
    platform::DataStore plain(QStringLiteral("dw_new_pj_temp_1"));
    platform::DataStore warranty(QStringLiteral("dw_new_pj_temp_1_z"));
    EXPECT_EQ(plain.describe(QStringLiteral("t_4.Text")), QStringLiteral(""));
    EXPECT_EQ(warranty.describe(QStringLiteral("t_4.Text")), QStringLiteral("清单"));
    EXPECT_EQ(plain.describe(QStringLiteral("t_21.Text")), QStringLiteral("!"));
    EXPECT_EQ(warranty.describe(QStringLiteral("t_17.Text")), QStringLiteral("保修说明："));
    for (platform::DataStore* sheet : {&plain, &warranty}) {
        EXPECT_EQ(sheet->describe(QStringLiteral("t_6.Text")), QStringLiteral("单据号:"));
        EXPECT_EQ(sheet->describe(QStringLiteral("t_7.Text")), QStringLiteral("购入公司："));
        EXPECT_EQ(sheet->describe(QStringLiteral("t_8.Text")), QStringLiteral("购入时间："));
        EXPECT_EQ(sheet->describe(QStringLiteral("t_9.Text")), QStringLiteral("操作员:"));
        EXPECT_EQ(sheet->describe(QStringLiteral("t_12.Text")), QStringLiteral("成交金额："));
        EXPECT_EQ(sheet->describe(QStringLiteral("t_13.Font.Face")),
                  QStringLiteral("3 of 9 Barcode"));
    }
}

}  // namespace
