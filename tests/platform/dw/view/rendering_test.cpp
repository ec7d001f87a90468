#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>

#include "ControlFixture.h"
#include "platform/dw/print/ObjectPainter.h"

namespace {

const QColor stripe(180, 255, 200);
const QColor white(255, 255, 255);

QImage shot(platform::DataWindowControl* control) {
    return control->viewport()->grab().toImage();
}

// Dark pixels (text, lines) inside `area` of `image`.
int darkPixels(const QImage& image, const QRect& area) {
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 100)
                ++dark;
        }
    }
    return dark;
}

// Keeps the picture for a person to look at when DW_VIEW_SCREENSHOTS names a folder.
void keep(const QImage& image, const QString& name) {
    const QString folder = qEnvironmentVariable("DW_VIEW_SCREENSHOTS");
    if (!folder.isEmpty())
        image.save(QDir(folder).filePath(name));
}

class Rendering : public ControlFixture {
  protected:
    void SetUp() override {
        open(QStringLiteral("dw_view_parts"));
        addParts();
    }

    // A point of row `row` right of every column, where only the band's colour is drawn.
    QPoint besideColumns(int row) const { return QPoint(970, itemPoint(row, "pjmc").y()); }

    QColor colourAt(QPoint point) const { return QColor(shot(dw_1).pixel(point)); }
};

TEST_F(Rendering, RowsAreStripedByTheDetailColourExpression) {
    EXPECT_EQ(colourAt(besideColumns(1)), stripe);
    EXPECT_EQ(colourAt(besideColumns(2)), white);
    EXPECT_EQ(colourAt(besideColumns(3)), stripe);
}

TEST_F(Rendering, SelectedRowsAreShownInverted) {
    dw_1->selectRow(2, true);
    dw_1->selectRow(3, true);
    EXPECT_EQ(colourAt(besideColumns(1)), stripe);
    EXPECT_EQ(colourAt(besideColumns(2)), QColor(0, 0, 0));
    EXPECT_EQ(colourAt(besideColumns(3)), QColor(75, 0, 55));

    dw_1->selectRow(0, false);
    EXPECT_EQ(colourAt(besideColumns(2)), white);
}

TEST_F(Rendering, HandMarksOnlyTheCurrentRow) {
    const QRect margin1(0, dw_1->itemRect(1, "xlh").top(), 2, 16);
    const QRect margin2(0, dw_1->itemRect(2, "xlh").top(), 2, 16);
    EXPECT_EQ(darkPixels(shot(dw_1), margin1), 0);

    dw_1->setRowFocusIndicator(platform::RowFocusIndicator::Hand);
    EXPECT_GT(darkPixels(shot(dw_1), margin1), 0);
    EXPECT_EQ(darkPixels(shot(dw_1), margin2), 0);
}

TEST_F(Rendering, HiddenColumnIsNeitherDrawnNorOffered) {
    dw_1->setItem(1, "cs2", "c:\\pictures\\card.jpg");
    EXPECT_TRUE(dw_1->itemRect(1, "cs2").isValid());
    EXPECT_EQ(darkPixels(shot(dw_1), dw_1->itemRect(1, "cs2")), 0);
}

// The heading of `name` where the grid draws it.
QRect headingRect(platform::DataWindowControl* control, const QString& name) {
    const platform::DataWindowDefinition& definition = control->dataWindow().definition();
    const platform::ObjectPainter painter(control->dataWindow());
    return painter.rect(definition.objects[definition.objectIndex(name)]).toAlignedRect();
}

// A grid column hidden by Modify gives up its room: the columns to its right and their
// headings close up, drawn and hit where it stood, and shown again they move back.
TEST_F(Rendering, HiddenGridColumnClosesUpAndReopens) {
    const QRect brand = dw_1->itemRect(1, "pp");
    const QRect price = dw_1->itemRect(1, "dj");
    const QRect priceHeading = headingRect(dw_1, "dj_t");
    const QImage before = shot(dw_1);
    const QPoint brandHeading = headingPoint("pp_t");
    QStringList clicks;
    dw_1->clicked = [&](int, int, int row, const QString& dwo) {
        clicks << QStringLiteral("%1 %2").arg(row).arg(dwo);
        return 0;
    };

    ASSERT_EQ(dw_1->modify("pp.Visible=0"), "");
    const int moved = price.left() - brand.left();
    EXPECT_EQ(dw_1->itemRect(1, "dj"), price.translated(-moved, 0));
    EXPECT_EQ(headingRect(dw_1, "dj_t"), priceHeading.translated(-moved, 0));
    const QImage after = shot(dw_1);
    keep(after, "parts_grid_brand_hidden.png");
    EXPECT_GT(darkPixels(before, price), 0);
    EXPECT_EQ(darkPixels(after, price.translated(-moved, 0)), darkPixels(before, price));
    EXPECT_EQ(darkPixels(after, priceHeading.translated(-moved, 0)),
              darkPixels(before, priceHeading));
    click(brandHeading);
    click(brand.center());
    EXPECT_EQ(clicks, QStringList({"0 dj_t", "1 dj"}));
    EXPECT_EQ(dw_1->dataWindow().getColumnName(), "dj");

    ASSERT_EQ(dw_1->modify("pp.Visible=1"), "");
    EXPECT_EQ(dw_1->itemRect(1, "dj"), price);
    EXPECT_EQ(headingRect(dw_1, "dj_t"), priceHeading);
}

// A column its definition hides leaves no gap either, and its heading is not drawn.
TEST_F(ControlFixture, GridColumnHiddenByItsDefinitionLeavesNoGap) {
    open(QStringLiteral("dw_view_hidden"));
    const int row = dw_1->insertRow(0);
    dw_1->setItem(row, "xlh", "A1");
    dw_1->setItem(row, "pp", "七彩虹");
    dw_1->setItem(row, "pjmc", "显卡");
    const QRect brand = dw_1->itemRect(1, "pp");
    const QRect brandHeading = headingRect(dw_1, "pp_t");

    EXPECT_EQ(dw_1->itemRect(1, "pjmc").left(), brand.left());
    EXPECT_EQ(headingRect(dw_1, "pjmc_t").left(), brandHeading.left());
    const QImage image = shot(dw_1);
    const QRect end(headingRect(dw_1, "pjmc_t").right() + 2, 0, 100, 40);
    EXPECT_GT(darkPixels(image, brandHeading), 0);
    EXPECT_EQ(darkPixels(image, end), 0);
    keep(image, "hidden_column_grid.png");
}

TEST_F(Rendering, PreviewShowsThePagesInTheControlAndZooms) {
    dw_1->modify("DataWindow.Print.Preview=yes");
    EXPECT_EQ(dw_1->editor(), nullptr);
    EXPECT_EQ(colourAt(QPoint(4, 4)), QColor(128, 128, 128));
    const int fullSize = dw_1->verticalScrollBar()->maximum();
    EXPECT_GT(fullSize, 700);
    keep(shot(dw_1), "parts_preview.png");

    dw_1->modify("DataWindow.Print.Preview.Zoom=50");
    EXPECT_LT(dw_1->verticalScrollBar()->maximum(), fullSize / 2 + 50);

    dw_1->modify("DataWindow.Print.Preview=no");
    EXPECT_EQ(colourAt(besideColumns(1)), stripe);
    EXPECT_NE(dw_1->editor(), nullptr);
}

// In the preview Ctrl+End shows the end of the last page and Ctrl+Home the top of the first.
TEST_F(Rendering, CtrlEndAndCtrlHomeGoToTheEndAndTheTopOfThePreview) {
    dw_1->modify("DataWindow.Print.Preview=yes");
    dw_1->setFocus();
    QScrollBar* pages = dw_1->verticalScrollBar();
    ASSERT_GT(pages->maximum(), 0);

    key(dw_1, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(pages->value(), pages->maximum());
    key(dw_1, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(pages->value(), 0);
}

TEST_F(Rendering, DraggingAHeadingsRightEdgeWidensItsColumnAndMovesTheOthers) {
    const platform::ObjectPainter painter(dw_1->dataWindow());
    const auto& objects = dw_1->dataWindow().definition().objects;
    const QRectF heading =
        painter.rect(objects[dw_1->dataWindow().definition().objectIndex("pp_t")]);
    const QPoint edge(int(heading.right()), 10);
    const QPoint dragged = edge + QPoint(40, 0);
    QWidget* target = dw_1->viewport();
    QMouseEvent down(QEvent::MouseButtonPress, edge, target->mapToGlobal(QPointF(edge)),
                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &down);
    QMouseEvent move(QEvent::MouseMove, dragged, target->mapToGlobal(QPointF(dragged)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QMouseEvent up(QEvent::MouseButtonRelease, dragged, target->mapToGlobal(QPointF(dragged)),
                   Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &up);

    EXPECT_EQ(dw_1->describe("pp_t.width pp.width dj_t.x dj.x xlh.x"), "120\n120\n360\n360\n2");
}

TEST_F(Rendering, GridAndFormLookAsDesigned) {
    dw_1->setRowFocusIndicator(platform::RowFocusIndicator::Hand);
    dw_1->selectRow(2, true);
    const QImage grid = shot(dw_1);
    keep(grid, "parts_grid.png");
    EXPECT_GT(darkPixels(grid, QRect(0, 0, 900, 20)), 50);

    dw_1->setDataObject(QStringLiteral("dw_view_form"));
    for (int i = 0; i < 2; ++i) {
        const int row = dw_1->insertRow(0);
        dw_1->setItem(row, "zjh", QStringLiteral("24010108300%1").arg(row));
        dw_1->setItem(row, "xm", row == 1 ? QStringLiteral("张三") : QStringLiteral("李四"));
        dw_1->setItem(row, "dh", "13800138000");
        dw_1->setItem(row, "rq", "2024/01/01");
        dw_1->setItem(row, "je", "12345.5");
        dw_1->setItem(row, "bz", row == 1 ? "1" : "0");
    }
    const QImage form = shot(dw_1);
    keep(form, "customer_form.png");
    EXPECT_EQ(QColor(form.pixel(600, 100)), QColor(255, 251, 240));
    EXPECT_GT(darkPixels(form, QRect(0, 0, 400, 36)), 50);
    EXPECT_GT(darkPixels(form, dw_1->itemRect(2, "xm")), 10);
}

}  // namespace
