#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "documents/QuotationRecalculation.h"
#include "platform/dw/DataStore.h"
#include "platform/dw/print/PageLayout.h"
#include "platform/dw/print/PageRenderer.h"
#include "platform/text/TextPrinters.h"
#include "support/window/Amount.h"
#include "support/windowhost/ScopedWindowTestHost.h"

using platform::Decimal;

namespace {

using testsupport::amount;

// A quotation of `lines` lines as the window leaves it after its recalculation.
void quotation(platform::DataWindow& dw_2, int lines, const QString& pbIni) {
    for (int i = 0; i < lines; ++i) {
        const int row = dw_2.insertRow(0);
        dw_2.setItem(row, QStringLiteral("pjmc"), QStringLiteral("内存条"));
        dw_2.setItem(row, QStringLiteral("pp"), QStringLiteral("金士顿"));
        dw_2.setItem(row, QStringLiteral("gg"), QStringLiteral("DDR4 3200 16G"));
        dw_2.setItem(row, QStringLiteral("dj"), amount("399.00"));
        dw_2.setItem(row, QStringLiteral("sl"), 1 + i % 2);
        dw_2.setItem(row, QStringLiteral("in_price"), amount("320.00"));
        dw_2.setItem(row, QStringLiteral("pxq"), QStringLiteral("三年"));
    }
    dw_2.setProperty(QStringLiteral("t_4.Text"), QStringLiteral("星光电脑配件清单"));
    QuotationRecalculation::recalculate(dw_2,
                                        {QStringLiteral("240305101500"), QStringLiteral("张三"),
                                         QStringLiteral("13800000000"), QStringLiteral("李四")},
                                        pbIni);
}

QStringList bandsOf(const platform::LaidOutPage& page) {
    QStringList bands;
    for (const platform::PlacedBand& band : page.bands)
        bands.append(band.band);
    return bands;
}

class Sheet : public ::testing::TestWithParam<const char*> {
  protected:
    testsupport::ScopedWindowTestHost host;
    QTemporaryDir dir;
    QString pbIni = dir.filePath(QStringLiteral("pb.ini"));
    platform::DataStore dw_2{QString::fromLatin1(GetParam())};
};

TEST_P(Sheet, QuotationPrintsOnOnePageWithItsTotals) {
    quotation(dw_2, 6, pbIni);
    const platform::PageLayout layout = platform::PageLayout::paginate(dw_2);
    ASSERT_EQ(layout.pageCount(), 1);
    EXPECT_EQ(bandsOf(layout.page(1)),
              (QStringList{"header", "detail", "detail", "detail", "detail", "detail", "detail",
                           "summary", "footer"}));
    EXPECT_EQ(dw_2.getItemDecimal(1, QStringLiteral("compute_1")), amount("3591.00"));

    platform::PageRenderer renderer(dw_2);
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    ASSERT_TRUE(renderer.writePdf(pdf));
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
}

TEST_P(Sheet, AssemblyNumberIsPrintedAsBars) {
    quotation(dw_2, 1, pbIni);
    const QImage page = platform::PageRenderer(dw_2).pageImage(1);
    const QRect barcode(dw_2.describe(QStringLiteral("t_13.X")).toInt() + 24,
                        dw_2.describe(QStringLiteral("t_13.Y")).toInt() + 24,
                        dw_2.describe(QStringLiteral("t_13.Width")).toInt(),
                        dw_2.describe(QStringLiteral("t_13.Height")).toInt());
    int dark = 0;
    for (int x = barcode.left(); x <= barcode.right(); ++x) {
        for (int y = barcode.top(); y <= barcode.bottom(); ++y)
            dark += qGray(page.pixel(x, y)) < 100 ? 1 : 0;
    }
    EXPECT_GT(dark, barcode.width() * barcode.height() / 5);
}

INSTANTIATE_TEST_SUITE_P(Layouts, Sheet,
                         ::testing::Values("dw_new_pj_temp_1", "dw_new_pj_temp_1_z"));

}  // namespace
