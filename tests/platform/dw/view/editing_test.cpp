#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>

#include "ControlFixture.h"
#include "platform/text/Decimal.h"
#include "support/host/UserInput.h"

namespace {

class Editing : public ControlFixture {
  protected:
    void SetUp() override {
        open(QStringLiteral("dw_view_parts"));
        addParts();
    }

    // Clicks the item, empties its editor and types `text` key by key.
    QWidget* typeInto(int row, const QString& column, const QString& text) {
        click(itemPoint(row, column));
        QWidget* editor = dw_1->editor();
        if (!editor)
            return nullptr;
        if (auto* line = editor->findChild<QLineEdit*>())
            line->clear();
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->clear();
        testsupport::typeText(editor, text);
        return editor;
    }

    QString shownText(QWidget* editor) const {
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            return line->text();
        return editor->findChild<QLineEdit*>()->text();
    }
};

struct LimitCase {
    const char* name;
    const char* typed;
    const char* kept;
};

void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

class ByteLimit : public Editing, public ::testing::WithParamInterface<LimitCase> {};

// pp is char(16): a Chinese character takes two of its sixteen bytes.
TEST_P(ByteLimit, TypingStopsAtTheColumnWidthInGbkBytes) {
    QWidget* editor = typeInto(1, "pp", QString::fromUtf8(GetParam().typed));
    ASSERT_NE(editor, nullptr);

    EXPECT_EQ(shownText(editor), QString::fromUtf8(GetParam().kept));
    EXPECT_EQ(dw_1->dataWindow().getText(), QString::fromUtf8(GetParam().kept));
}

INSTANTIATE_TEST_SUITE_P(
    Typing, ByteLimit,
    ::testing::Values(
        LimitCase{"eight_chinese_fill_sixteen", "显卡显卡显卡显卡显卡", "显卡显卡显卡显卡"},
        LimitCase{"odd_byte_left_keeps_half_out", "ABC显卡显卡显卡显卡", "ABC显卡显卡显卡"},
        LimitCase{"single_bytes_fill_the_rest", "ABC显卡显卡显卡DEF", "ABC显卡显卡显卡D"},
        LimitCase{"sixteen_letters", "ABCDEFGHIJKLMNOPQR", "ABCDEFGHIJKLMNOP"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Editing, TypedTextStandsWhereTheColumnIsDrawn) {
    click(itemPoint(1, "dj"));
    auto* amount = qobject_cast<QAbstractSpinBox*>(dw_1->editor());
    ASSERT_NE(amount, nullptr);
    EXPECT_TRUE(amount->alignment() & Qt::AlignRight);

    click(itemPoint(1, "pp"));
    auto* brand = qobject_cast<QLineEdit*>(dw_1->editor());
    ASSERT_NE(brand, nullptr);
    EXPECT_TRUE(brand->alignment() & Qt::AlignLeft);
}

TEST_F(Editing, ValidationFailureKeepsTheFocusInTheCellWithTheRulesMessage) {
    QWidget* editor = typeInto(1, "pjmc", QStringLiteral("七个汉字的名称"));
    ASSERT_NE(editor, nullptr);
    click(itemPoint(2, "pjmc"));

    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].text, "配件名称要求小于六个汉字");
    EXPECT_EQ(dw_1->getRow(), 1);
    EXPECT_EQ(dw_1->editor(), editor);
    EXPECT_TRUE(editor->isAncestorOf(QApplication::focusWidget()) || editor->hasFocus());
    EXPECT_EQ(shownText(editor), "七个汉字的名称");
    EXPECT_EQ(dw_1->getItemString(1, "pjmc"), "显卡");

    typeInto(1, "pjmc", QStringLiteral("六个汉字名称"));
    click(itemPoint(2, "pjmc"));
    EXPECT_EQ(dw_1->getRow(), 2);
    EXPECT_EQ(dw_1->getItemString(1, "pjmc"), "六个汉字名称");
}

// The message box of the refusal takes the focus into a window of its own; that must not take
// the edit in a second time.
TEST_F(Editing, LeavingWithABrokenRuleRefusesOnceAndKeepsTheFocusInTheCell) {
    auto* other = new QLineEdit(&window);
    other->show();
    QLineEdit box;
    int refusals = 0;
    dw_1->itemError = [&](const platform::ItemErrorEvent& event) {
        ++refusals;
        EXPECT_EQ(event.message, "配件名称要求小于六个汉字");
        box.show();
        QApplication::setActiveWindow(&box);
        box.setFocus();
        QApplication::setActiveWindow(&window);
        return 1;
    };
    QWidget* editor = typeInto(1, "pjmc", QStringLiteral("七个汉字的名称"));
    ASSERT_NE(editor, nullptr);
    other->setFocus();

    EXPECT_EQ(refusals, 1);
    EXPECT_TRUE(editor->isAncestorOf(window.focusWidget()) || window.focusWidget() == editor);
    EXPECT_EQ(dw_1->getItemString(1, "pjmc"), "显卡");
    EXPECT_EQ(dw_1->dataWindow().getText(), "七个汉字的名称");
}

TEST_F(Editing, EditMaskTakesItsDigitsAndSpinsNumbersAndDates) {
    QWidget* price = typeInto(1, "dj", QStringLiteral("12a3.456"));
    ASSERT_NE(qobject_cast<QAbstractSpinBox*>(price), nullptr);
    EXPECT_EQ(dw_1->dataWindow().getText(), "123.45");
    qobject_cast<QAbstractSpinBox*>(price)->stepBy(1);
    EXPECT_EQ(dw_1->dataWindow().getText(), "124.45");
    ASSERT_EQ(dw_1->acceptText(), 1);
    EXPECT_EQ(dw_1->getItemDecimal(1, "dj"), platform::Decimal::fromString("124.45"));

    auto* date = qobject_cast<QAbstractSpinBox*>(typeInto(1, "rq", QStringLiteral("20240228")));
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(dw_1->dataWindow().getText(), "2024/02/28");
    date->stepBy(1);
    EXPECT_EQ(dw_1->dataWindow().getText(), "2024/02/29");
    date->stepBy(1);
    EXPECT_EQ(dw_1->dataWindow().getText(), "2024/03/01");
    ASSERT_EQ(dw_1->acceptText(), 1);
    EXPECT_EQ(dw_1->getItemString(1, "rq"), "2024/03/01");
}

TEST_F(Editing, CheckBoxAndRadioButtonsStoreTheirDataValuesAtOnce) {
    QStringList changes;
    dw_1->itemChanged = [&](int row, int column, const QString& data) {
        changes << QStringLiteral("%1 %2 %3").arg(row).arg(column).arg(data);
        return 0;
    };
    ASSERT_EQ(dw_1->setRow(2), 1);
    ASSERT_EQ(dw_1->setColumn("bz"), 1);
    auto* box = qobject_cast<QCheckBox*>(dw_1->editor());
    ASSERT_NE(box, nullptr);
    box->click();
    EXPECT_EQ(dw_1->getItemString(2, "bz"), "1");
    box->click();
    EXPECT_EQ(dw_1->getItemString(2, "bz"), "0");

    ASSERT_EQ(dw_1->setColumn("qx"), 1);
    ASSERT_NE(dw_1->editor(), nullptr);
    const QList<QRadioButton*> radios = dw_1->editor()->findChildren<QRadioButton*>();
    ASSERT_EQ(radios.size(), 3);
    EXPECT_TRUE(radios[2]->isChecked());
    radios[1]->click();
    EXPECT_EQ(dw_1->getItemString(2, "qx"), "5");

    EXPECT_EQ(changes, QStringList({"2 8 1", "2 8 0", "2 9 5"}));
}

TEST_F(Editing, PasswordColumnMasksTypingAndShowsItsFormat) {
    auto* edit = qobject_cast<QLineEdit*>(typeInto(1, "password", QStringLiteral("abcdefghijkl")));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dw_1->dataWindow().getText(), "abcdefghij");
}

TEST_F(Editing, TabOrderZeroProtectAndHiddenColumnsTakeNoInput) {
    click(itemPoint(1, "xlh"));
    EXPECT_EQ(dw_1->dataWindow().getColumnName(), "pjmc");

    click(itemPoint(1, "pp"));
    EXPECT_EQ(dw_1->setTabOrder("pp", 0), 30);
    EXPECT_EQ(dw_1->editor(), nullptr);
    click(itemPoint(2, "pp"));
    EXPECT_EQ(dw_1->dataWindow().getColumnName(), "pp");
    EXPECT_EQ(dw_1->editor(), nullptr);

    dw_1->modify("sl.Protect=1");
    click(itemPoint(2, "sl"));
    EXPECT_EQ(dw_1->editor(), nullptr);
    EXPECT_EQ(dw_1->setColumn("cs2"), 1);
    EXPECT_EQ(dw_1->editor(), nullptr);
}

TEST_F(Editing, TabMovesThroughTheColumnsInTabOrderThenToTheNextRow) {
    dw_1->setTabOrder("lx", 0);
    dw_1->setTabOrder("sl", 15);
    click(itemPoint(1, "pjmc"));
    QStringList visited;
    for (int i = 0; i < 10; ++i) {
        visited
            << QStringLiteral("%1 %2").arg(dw_1->getRow()).arg(dw_1->dataWindow().getColumnName());
        key(dw_1->editor() ? dw_1->editor() : dw_1, Qt::Key_Tab);
    }

    EXPECT_EQ(visited, QStringList({"1 pjmc", "1 sl", "1 pp", "1 dj", "1 rq", "1 bz", "1 qx",
                                    "1 password", "2 pjmc", "2 sl"}));
}

TEST_F(Editing, SetRowAndScrollToRowMoveTheEditorWithTheRow) {
    for (int i = 0; i < 40; ++i)
        dw_1->insertRow(0);
    EXPECT_EQ(dw_1->scrollToRow(40), 1);
    EXPECT_EQ(dw_1->getRow(), 40);
    EXPECT_GT(dw_1->firstVisibleRow(), 20);
    ASSERT_NE(dw_1->editor(), nullptr);
    EXPECT_TRUE(dw_1->editor()->isVisible());
    EXPECT_EQ(dw_1->editor()->geometry(), dw_1->itemRect(40, "pjmc"));

    EXPECT_EQ(dw_1->setRow(2), 1);
    EXPECT_EQ(dw_1->getRow(), 2);
    EXPECT_FALSE(dw_1->editor()->isVisible());
    EXPECT_EQ(dw_1->scrollToRow(0), 1);
    EXPECT_EQ(dw_1->firstVisibleRow(), 1);
}

}  // namespace

namespace {

// Two stock-in lines whose price columns show two decimals; a field of the window beside them.
class LineFormats : public ControlFixture {
  protected:
    void SetUp() override {
        open(QStringLiteral("dw_view_lines"));
        other = new QLineEdit(&window);
        other->setGeometry(0, 280, 100, 20);
        other->show();
        addLines();
    }

    // The item as the screen shows it.
    QImage shown(const QString& column) const {
        return dw_1->viewport()->grab(dw_1->itemRect(1, column)).toImage();
    }

    QLineEdit* other = nullptr;
};

// 进货价 and 单价 are alike: same width, alignment and format.
TEST_F(LineFormats, TypedPriceStandsInTheDisplayFormatOnceTheControlIsLeft) {
    QLineEdit* edit = typeOver(1, "in_price", QStringLiteral("3499"));
    ASSERT_NE(edit, nullptr);
    other->setFocus();

    EXPECT_EQ(dw_1->getItemNumber(1, "in_price"), 3499);
    EXPECT_FALSE(edit->isVisible());
    EXPECT_EQ(shown("in_price"), shown("dj"));

    click(itemPoint(1, "in_price"));
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->text(), "3499");
}

TEST_F(LineFormats, CurrentItemOfAControlWithoutFocusShowsTheDisplayFormat) {
    other->setFocus();
    dw_1->setItem(1, "dj", "0");
    ASSERT_EQ(dw_1->dataWindow().getColumnName(), "in_price");

    EXPECT_EQ(shown("in_price"), shown("dj"));
    dw_1->setFocus();
    ASSERT_NE(dw_1->editor(), nullptr);
    EXPECT_TRUE(dw_1->editor()->isVisible());
    EXPECT_NE(shown("in_price"), shown("dj"));
}

}  // namespace

// The scroll bar is no part of the editor: pressing it while an item is edited scrolls the rows
// and leaves the edit as it is.
TEST_F(Editing, TheScrollBarScrollsWhileAnItemIsEdited) {
    for (int i = 0; i < 40; ++i)
        dw_1->dataWindow().setItem(dw_1->insertRow(0), "pp", QStringLiteral("金士顿"));
    ASSERT_NE(typeInto(1, "pp", QStringLiteral("七彩")), nullptr);
    QApplication::processEvents();
    QScrollBar* rows = dw_1->verticalScrollBar();
    ASSERT_TRUE(rows->isVisible());

    // Below the handle, above the arrow: a page down.
    const QPointF point(rows->width() / 2, rows->height() - rows->width() - 2);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, point, rows->mapToGlobal(point), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(rows, &event);
    }
    EXPECT_GT(rows->value(), 0);
    EXPECT_EQ(dw_1->dataWindow().getText(), QStringLiteral("七彩"));
}
