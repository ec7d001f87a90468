/*
 * Draws reports into images and compares pixels, and asks ObjectPainter directly for texts,
 * colours, visibility and rectangles. The grid tests share a fixture of three rows and find their
 * pixels through the page layout, scaled by the zoom of the drawn page. The note and form tests
 * paint single objects at offset zero, so that image coordinates equal the rectangles the painter
 * reports. Several positions are worked out from the layout of the dw_print definitions and must
 * move with them.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include "ReportRows.h"
#include "platform/dw/DataWindow.h"
#include "platform/dw/print/Code39.h"
#include "platform/dw/print/ObjectPainter.h"
#include "platform/dw/print/ObjectStyle.h"
#include "platform/dw/print/PageRenderer.h"
#include "support/host/ScopedTestHost.h"

using namespace platform;

namespace {

// The name must exist in the definition, as its index is used directly.
const DrawObject& object(const DataWindow& report, const QString& name) {
    return report.definition().objects[report.definition().objectIndex(name)];
}

// The rows differ where the tests look: quantities 2, -1 and 0, and a third brand code, X, that
// has no entry in the code table. A fatal failure while loading them keeps the test body from
// running.
class GridSheet : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(sheet.setDataObject("dw_print_grid"), 1);
        addRow(sheet, {"100001", "内存", "I", "12.5", 2, "1"});
        addRow(sheet, {"100002", "硬盘", "A", "300", -1, "0"});
        addRow(sheet, {"100003", "主板", "X", "0.125", 0, "1"});
    }

    // The pixel of a page drawn at `zoom` at (x, y) of the detail band of `row`, in pixels of
    // the drawn page.
    QColor detailPixel(const QImage& page, qreal zoom, int row, int x, int y) {
        // Band positions are unscaled and count from the top of the printable area, while x and y
        // are already pixels of the drawn page. At zoom 2 a band 100 px down starts 200 pixels
        // below the scaled margin. Only page 1 is searched.
        const PageLayout layout = PageRenderer(sheet).layout();
        const QPointF topLeft = layout.setup().printable().topLeft();
        for (const PlacedBand& band : layout.page(1).bands) {
            if (band.band == u"detail" && band.row == row)
                return page.pixelColor(int(topLeft.x() * zoom) + x,
                                       int((topLeft.y() + band.y) * zoom) + y);
        }
        // A row that is not on page 1 gives an invalid colour, which equals none of the expected
        // ones and has no red in it.
        return {};
    }

    // Declared before the sheet, the host is built first and destroyed last, so it is there for
    // the sheet's whole life.
    testsupport::ScopedTestHost host;
    DataWindow sheet;
};

TEST_F(GridSheet, RowStripesComeFromTheBandColourExpression) {
    const QImage page = PageRenderer(sheet).pageImage(1);
    EXPECT_EQ(detailPixel(page, 1, 1, 600, 10), QColor(180, 255, 200));
    EXPECT_EQ(detailPixel(page, 1, 2, 600, 10), QColor(255, 255, 255));
    EXPECT_EQ(detailPixel(page, 1, 3, 600, 10), QColor(180, 255, 200));
    ObjectPainter painter(sheet);
    EXPECT_EQ(painter.bandColor("detail", 2), QColor(255, 255, 255));
    // An invalid colour tells that the header band has none of its own.
    EXPECT_FALSE(painter.bandColor("header", 1).isValid());
}

TEST_F(GridSheet, TextColourExpressionPaintsANegativeQuantityRed) {
    // 200 is a percentage: the page is drawn at twice its size, which is why detailPixel gets zoom
    // 2 and the scanned box is doubled.
    const QImage page = PageRenderer(sheet).pageImage(1, 200);
    const auto hasRed = [&](int row) {
        for (int x = 2 * 282; x < 2 * 338; ++x) {
            for (int y = 2 * 2; y < 2 * 18; ++y) {
                const QColor c = detailPixel(page, 2, row, x, y);
                // Smoothed glyph edges blend with the background, so the thresholds ask for one
                // nearly pure red pixel instead of an exact colour.
                if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
                    return true;
            }
        }
        return false;
    };
    EXPECT_FALSE(hasRed(1));
    EXPECT_TRUE(hasRed(2));
}

TEST_F(GridSheet, ShownTextsFollowCodeTablesFormatsAndVisibility) {
    ObjectPainter painter(sheet);
    EXPECT_EQ(painter.displayText(object(sheet, "pp"), 1), "英特尔");
    EXPECT_EQ(painter.displayText(object(sheet, "pp"), 3), "X");
    EXPECT_EQ(painter.displayText(object(sheet, "dj"), 1), "12.50");
    // 0.125 has to round up to 0.13 at two decimals.
    EXPECT_EQ(painter.displayText(object(sheet, "dj"), 3), "0.13");
    // Price times quantity over all three rows: 12.5 * 2 + 300 * -1 + 0.125 * 0 = -275, even
    // though row 1 is asked for.
    EXPECT_EQ(painter.displayText(object(sheet, "compute_1"), 1), "-275.00");
    // Row 0 serves for a heading, whose text depends on no row.
    EXPECT_EQ(painter.displayText(object(sheet, "pjmc_t"), 0), "配件名称");
    EXPECT_FALSE(painter.isVisible(object(sheet, "xlh"), 1));
    EXPECT_TRUE(painter.isVisible(object(sheet, "pjmc"), 1));
    // The existing painter must show the new text, so it may not keep the old one.
    ASSERT_EQ(sheet.setProperty("pjmc_t.Text", "名称"), 1);
    EXPECT_EQ(painter.displayText(object(sheet, "pjmc_t"), 0), "名称");
}

TEST_F(GridSheet, BarcodeFontTextIsDrawnAsCode39Bars) {
    const QImage page = PageRenderer(sheet).pageImage(1, 200);
    const PageLayout layout = PageRenderer(sheet).layout();
    const QPointF topLeft = layout.setup().printable().topLeft() * 2;
    int bars = 0;
    bool dark = false;
    // The scan line is 17 px below the top of the printable area, doubled like the page; it has to
    // cross the bars.
    const int y = int(topLeft.y()) + 2 * 17;
    for (int x = int(topLeft.x()) + 2 * 4; x < int(topLeft.x()) + 2 * 244; ++x) {
        const bool isDark = qGray(page.pixel(x, y)) < 128;
        // Adds one at each change from light to dark, so a bar counts once whatever its width.
        bars += isDark && !dark;
        dark = isDark;
    }
    // Nine elements beginning with a bar hold five bars. The twelve digits and two frame
    // characters make 14 * 5 = 70.
    EXPECT_EQ(bars, 5 * Code39::framed("040512093015").size());
}

struct ColourCase {
    const char* name;
    QVariant value;
    QColor expected;
};

// GoogleTest calls this to print a parameter, so a failure shows the case name and not the raw
// bytes.
void PrintTo(const ColourCase& c, std::ostream* os) {
    *os << c.name;
}

class RuntimeColour : public ::testing::TestWithParam<ColourCase> {};

TEST_P(RuntimeColour, Converts) {
    EXPECT_EQ(ObjectPainter::runtimeColor(GetParam().value), GetParam().expected);
}

// Red is the lowest byte, then green, then blue, so 255 is pure red. A number stored as text
// converts like the number; null and text that is no number give an invalid colour.
INSTANTIATE_TEST_SUITE_P(
    Numbers, RuntimeColour,
    ::testing::Values(ColourCase{"white_text", QString("16777215"), QColor(255, 255, 255)},
                      ColourCase{"rgb_value", qint64(180 + 255 * 256 + 200 * 65536),
                                 QColor(180, 255, 200)},
                      ColourCase{"red_low_byte", qint64(255), QColor(255, 0, 0)},
                      ColourCase{"window_background", qint64(1090519039), QColor(255, 255, 255)},
                      ColourCase{"transparent", qint64(553648127), QColor()},
                      ColourCase{"not_a_number", QString("abc"), QColor()},
                      ColourCase{"null", QVariant(), QColor()}),
    [](const auto& info) { return std::string(info.param.name); });

// The first and last pixel rows of `area` in `image` that hold ink; {-1, -1} for none.
std::pair<int, int> inkRows(const QImage& image, const QRect& area) {
    int first = -1;
    int last = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // One dark pixel is enough for a row to count. The area must lie inside the image, as
            // pixel() needs valid coordinates.
            if (qGray(image.pixel(x, y)) < 128) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

TEST(TextBoxes, ABoxOfSeveralLinesWrapsFromTheTopAndOneLineStaysCentred) {
    DataWindow note;
    ASSERT_EQ(note.setDataObject("dw_print_note"), 1);
    const QString plan = QStringLiteral("更换主板电池，清理风扇灰尘，重装系统并测试内存");
    addRow(note, {plan, QStringLiteral("王五")});
    ObjectPainter painter(note);
    QImage image(200, 160, QImage::Format_RGB32);
    // A new QImage has undefined contents, so without the fill stray dark pixels could pass for
    // ink.
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is read.
        QPainter p(&image);
        painter.paint(p, object(note, "wxfn"), 1, QPointF(0, 0));
        painter.paint(p, object(note, "xm"), 1, QPointF(0, 0));
    }
    const QRectF planBox = painter.rect(object(note, "wxfn"));
    const qreal line =
        QFontMetricsF(ObjectStyle::of(note.definition(), object(note, "wxfn")).font).lineSpacing();
    const auto [planTop, planBottom] = inkRows(image, planBox.toRect());
    ASSERT_GE(planTop, 0);
    // Ink within the first line height shows the text starts at the top of its box; a spread over
    // more than one and a half lines shows that it wrapped.
    EXPECT_LT(planTop, planBox.top() + line);
    EXPECT_GT(planBottom - planTop, line * 1.5) << "the plan stayed on one line";

    const QRectF nameBox = painter.rect(object(note, "xm"));
    const auto [nameTop, nameBottom] = inkRows(image, nameBox.toRect());
    ASSERT_GE(nameTop, 0);
    // Glyphs do not fill their line evenly above and below, hence the tolerance of 3 px around the
    // centre.
    EXPECT_NEAR((nameTop + nameBottom) / 2.0, nameBox.center().y(), 3);
}

TEST(RadioButtons, EveryChoiceIsDrawnAndTheStoredOneMarked) {
    DataWindow form;
    ASSERT_EQ(form.setDataObject("dw_print_form"), 1);
    // The last value, "0", is the stored choice and belongs to the second button.
    addRow(form, {"040512093015", "王五", "", "", "2004/05/12", "12345.6", "0"});
    ObjectPainter painter(form);
    const QRectF r = painter.rect(object(form, "bz"));
    QImage image(int(r.right()) + 10, int(r.bottom()) + 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        painter.paint(p, object(form, "bz"), 1, QPointF(0, 0));
    }
    // These lines repeat the painter's button geometry and must change with it. In a box at least
    // 14 px high the side is 10, which puts the first centre 7 px from the left edge; the second
    // follows after the button, a 3 px gap, the first label and 10 px more.
    const qreal side = std::min<qreal>(10, r.height() - 4);
    const QFontMetricsF metrics(ObjectStyle::of(form.definition(), object(form, "bz")).font);
    const qreal firstCentre = r.left() + 2 + side / 2;
    const qreal secondCentre = firstCentre + side + 3 + metrics.horizontalAdvance("已付清") + 10;
    const int y = int(r.center().y());
    // An unmarked button is empty at its centre, so the pixel there stays light.
    EXPECT_GT(qGray(image.pixel(int(firstCentre), y)), 200) << "已付清 is not the stored choice";
    EXPECT_LT(qGray(image.pixel(int(secondCentre), y)), 128) << "未付清 is stored: marked";
}

TEST(FormInRuntimeUnits, PositionsAreConvertedOnceToPixels) {
    DataWindow form;
    ASSERT_EQ(form.setDataObject("dw_print_form"), 1);
    ObjectPainter painter(form);
    // The rectangle is already in pixels; converting it a second time would scale it again. No row
    // is needed for it.
    EXPECT_EQ(painter.rect(object(form, "zjh")), QRectF(84, 6, 140, 18));
    EXPECT_EQ(painter.bandHeight("detail"), 180);
    addRow(form, {"040512093015", "王五", "", "", "2004/05/12", "12345.6", "0"});
    EXPECT_EQ(painter.displayText(object(form, "cje"), 1), "12,345.60");
    EXPECT_EQ(painter.displayText(object(form, "bz"), 1), "未付清");
}

}  // namespace
