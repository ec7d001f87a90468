#include <QApplication>
#include <QLineEdit>
#include <QStringList>

#include "ControlFixture.h"
#include "platform/dw/print/RadioChoices.h"
#include "support/host/UserInput.h"

namespace {

// A click as the operator makes it: on the editor where one stands, else on the rows.
void clickOnScreen(platform::DataWindowControl* dw, QPoint point) {
    testsupport::clickAt(dw->viewport(), point);
}

bool hasFocusIn(QWidget* widget) {
    return widget && (widget->hasFocus() || widget->isAncestorOf(QApplication::focusWidget()));
}

// The customer form of dw_view_form, one record; its frame r_1 is drawn over all its fields.
class FormClicks : public ControlFixture {
  protected:
    void SetUp() override {
        open(QStringLiteral("dw_view_form"));
        const int row = dw_1->insertRow(0);
        dw_1->setItem(row, "zjh", "240101083001");
        dw_1->setItem(row, "xm", "张三");
        dw_1->setItem(row, "dh", "13800138000");
        dw_1->setItem(row, "rq", "2024/01/01");
        dw_1->setItem(row, "je", "12345.5");
        dw_1->setItem(row, "bz", "0");
        dw_1->dataWindow().resetUpdate();
    }
};

struct FieldCase {
    const char* column;
    // Typed after the click, and the value then; nothing for the edit masks.
    const char* typed;
    const char* value;
};

TEST_F(FormClicks, EveryFieldTakesTheClickAndTheTypingThroughTheFrameDrawnOverIt) {
    const QList<FieldCase> cases = {{"dh", "9", "138001380009"},
                                    {"xm", "丰", "张三丰"},
                                    {"rq", nullptr, nullptr},
                                    {"je", nullptr, nullptr},
                                    {"xm", "四", "张三丰四"}};
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.column);
        clickOnScreen(dw_1, itemPoint(1, c.column));
        EXPECT_EQ(dw_1->dataWindow().getColumnName(), c.column);
        EXPECT_EQ(dw_1->getClickedColumn(), dw_1->dataWindow().columnIndex(c.column));
        ASSERT_TRUE(hasFocusIn(dw_1->editor()));
        EXPECT_EQ(dw_1->editor()->objectName(), c.column);
        if (!c.typed)
            continue;
        testsupport::typeText(QApplication::focusWidget(), QString::fromUtf8(c.typed));
        ASSERT_EQ(dw_1->acceptText(), 1);
        EXPECT_EQ(dw_1->getItemString(1, c.column), QString::fromUtf8(c.value));
    }
    EXPECT_EQ(dw_1->getItemString(1, "dh"), "138001380009");
}

TEST_F(FormClicks, AFieldWithoutTabOrderIsClickedButTakesNoFocus) {
    clickOnScreen(dw_1, itemPoint(1, "dh"));
    clickOnScreen(dw_1, itemPoint(1, "zjh"));

    EXPECT_EQ(dw_1->getClickedColumn(), 1);
    EXPECT_EQ(dw_1->dataWindow().getColumnName(), "dh");
}

TEST_F(FormClicks, TheFrameIsClickedWhereNoFieldIsAndTakesNoFocus) {
    QStringList clicked;
    dw_1->clicked = [&](int, int, int, const QString& dwo) {
        clicked << dwo;
        return 0;
    };
    clickOnScreen(dw_1, itemPoint(1, "dh") - QPoint(120, 0));
    EXPECT_EQ(dw_1->dataWindow().getColumnName(), "xm");
    clickOnScreen(dw_1, itemPoint(1, "dh"));

    EXPECT_EQ(clicked, QStringList({"r_1", "dh"}));
    EXPECT_EQ(dw_1->dataWindow().getColumnName(), "dh");
}

// The parts grid: 付清 (bz) a check box, 权限 (qx) radio buttons.
class ChoiceClicks : public ControlFixture {
  protected:
    void SetUp() override {
        open(QStringLiteral("dw_view_parts"));
        addParts();
        dw_1->itemChanged = [this](int row, int column, const QString& data) {
            changes << QStringLiteral("%1 %2 %3").arg(row).arg(column).arg(data);
            return 0;
        };
    }

    QStringList changes;
};

TEST_F(ChoiceClicks, OneClickTogglesACheckBoxWhetherItsItemIsCurrentOrNot) {
    clickOnScreen(dw_1, itemPoint(2, "bz"));
    EXPECT_EQ(dw_1->getItemString(2, "bz"), "1");
    clickOnScreen(dw_1, itemPoint(2, "bz"));
    EXPECT_EQ(dw_1->getItemString(2, "bz"), "0");
    clickOnScreen(dw_1, itemPoint(3, "bz"));
    EXPECT_EQ(dw_1->getItemString(3, "bz"), "1");

    EXPECT_EQ(changes, QStringList({"2 8 1", "2 8 0", "3 8 1"}));
}

TEST_F(ChoiceClicks, OneClickPicksTheRadioChoiceDrawnUnderThePointer) {
    ASSERT_EQ(dw_1->setColumn("qx"), 1);
    const QFont font = dw_1->editor()->font();
    const QList<platform::CodeTableEntry>& table =
        dw_1->dataWindow().definition().columns[8].edit.codeTable;
    const QList<platform::RadioChoice> inRow2 =
        platform::radioChoices(font, table, QRectF(dw_1->itemRect(2, "qx")));
    const QList<platform::RadioChoice> inRow3 =
        platform::radioChoices(font, table, QRectF(dw_1->itemRect(3, "qx")));
    ASSERT_EQ(inRow2.size(), 3);

    clickOnScreen(dw_1, inRow2[0].label.center().toPoint());
    EXPECT_EQ(dw_1->getItemString(2, "qx"), "9");
    clickOnScreen(dw_1, inRow2[1].circle.center().toPoint());
    EXPECT_EQ(dw_1->getItemString(2, "qx"), "5");
    clickOnScreen(dw_1, inRow3[1].label.center().toPoint());
    EXPECT_EQ(dw_1->getItemString(3, "qx"), "5");

    EXPECT_EQ(changes, QStringList({"2 9 9", "2 9 5", "3 9 5"}));
}

TEST_F(ChoiceClicks, AClickBesideTheChoicesPicksNone) {
    clickOnScreen(dw_1, dw_1->itemRect(2, "qx").topRight() + QPoint(-3, 8));

    EXPECT_EQ(dw_1->dataWindow().getColumnName(), "qx");
    EXPECT_EQ(dw_1->getItemString(2, "qx"), "1");
    EXPECT_TRUE(changes.isEmpty());
}

}  // namespace
